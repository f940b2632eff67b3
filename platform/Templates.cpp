/*
 * Keeps two process-wide tables, builders by name and texts by path, and turns a builder into a
 * live hierarchy. Both Instantiate overloads go through Build, and Resources::Load looks in the
 * same table that Templates::Register fills. LoadText asks the registered texts first and then the
 * disk, so a registered text hides a file with the same path.
 */
#include "platform/Templates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace kick {

namespace {
std::map<std::string, Template>& Registry() {
  static std::map<std::string, Template> r;
  return r;
}
std::map<std::string, std::string>& Texts() {
  static std::map<std::string, std::string> t;
  return t;
}
std::string& TextFolder() {
  static std::string folder;  // empty = the game's content folder
  return folder;
}
}  // namespace

namespace Templates {

Template Register(const std::string& name, std::function<GameObject*()> build) {
  auto t = std::make_shared<TemplateDef>(TemplateDef{name, std::move(build)});
  // Registering a name again replaces the entry; holders of the earlier Template keep the old
  // definition alive through their shared pointer.
  Registry()[name] = t;
  return t;
}

Template Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : Registry()) out.push_back(n);
  return out;
}

}  // namespace Templates

static GameObject* Build(const Template& t, const Vector3* position, const Quaternion* rotation, Transform* parent) {
  if (!t || !t->build) {
    Log::Error("The object you want to instantiate is null.");
    return nullptr;
  }
  // Declared before the build so that it outlasts the parent and pose steps below.
  BuildScope scope;
  GameObject* root = t->build();
  if (!root) return nullptr;
  // The parent comes first and the root keeps its local pose; the world position and rotation set
  // afterwards would otherwise be shifted by the parent.
  if (parent) root->transform().SetParent(parent, false);
  if (position) root->transform().position(*position);
  if (rotation) root->transform().rotation(*rotation);
  return root;
}

GameObject* Instantiate(const Template& t, Transform* parent) { return Build(t, nullptr, nullptr, parent); }

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(t, &position, &rotation, parent);
}

namespace Resources {

Template Load(const std::string& path) { return Templates::Find(path); }

void RegisterText(const std::string& path, std::string text) { Texts()[path] = std::move(text); }

std::optional<std::string> LoadText(const std::string& path) {
  if (auto it = Texts().find(path); it != Texts().end()) return it->second;
  // Paths from content are relative and stay inside the content folder.
  std::filesystem::path rel(path + ".txt");
  if (rel.is_absolute()) return std::nullopt;
  // Refuses a parent step anywhere in the path, even one like a/../b that would end up inside the
  // folder.
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::filesystem::path base = TextFolder().empty() ? ContentFolder::Get() : std::filesystem::path(TextFolder());
  std::ifstream in(base / "Resources" / rel, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SetContentFolder(const std::string& folder) { TextFolder() = folder; }

}  // namespace Resources

}  // namespace kick
