/*
 * Reads object paths and displayed strings by walking the transform hierarchy, changing nothing in
 * it.
 */
#include "platform/ui/UiText.h"

#include "platform/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kick {

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

namespace {
// Depth first, a parent's texts before its children's. An inactive or dying object ends the walk
// there, so its whole subtree is left out.
void CollectTexts(const GameObject& g, const std::string& parentPath,
                  std::vector<std::pair<std::string, std::string>>& out) {
  if (!g.activeInHierarchy() || g.IsDestroying()) return;
  std::string path = parentPath.empty() ? g.name() : parentPath + "/" + g.name();
  for (auto* text : g.GetComponents<Text>())
    if (text->enabled()) out.emplace_back(path, text->text());
  auto& t = g.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectTexts(t.GetChild(i)->gameObject(), path, out);
}
}  // namespace

std::vector<std::pair<std::string, std::string>> ActiveTexts() {
  std::vector<std::pair<std::string, std::string>> out;
  auto* engine = Engine::TryGet();
  if (!engine) return out;
  // Starting from parentless objects alone keeps a child from being listed a second time under a
  // shortened path.
  for (auto& o : engine->Objects())
    if (!o->transform().parent()) CollectTexts(*o, "", out);
  return out;
}

// The component's presence decides, not its content: an empty Text on the object still wins over a
// label below it.
std::optional<std::string> TextOf(const GameObject& object) {
  if (auto* text = object.GetComponent<Text>()) return text->text();
  if (auto* field = object.GetComponent<InputField>()) return field->text();
  if (auto* label = object.GetComponentInChildren<Text>()) return label->text();
  return std::nullopt;
}

}  // namespace kick
