// Templates and resources. An object template is a builder function
// registered by name that creates a ready-made hierarchy (a bike, a pickup, a
// panel). Instantiating builds it with Awake held back until its pose and
// parent are set. Resources are found by path: templates registered under a
// path ("PlayerVehicles/Bike1") and text resources ("RacerNames").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick {

class GameObject;
class Transform;

struct TemplateDef {
  std::string name;
  std::function<GameObject*()> build;  // creates and returns the root
};
// What a field of type "object template" holds; empty = not assigned.
using Template = std::shared_ptr<const TemplateDef>;

namespace Templates {
Template Register(const std::string& name, std::function<GameObject*()> build);
Template Find(const std::string& name);  // empty when unknown
std::vector<std::string> Names();
}  // namespace Templates

// The instance is named after the template with " (Clone)" dropped: scenes
// and scripts find instances by the template's name. Returns null for an empty template.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

namespace Resources {
Template Load(const std::string& path);  // a template registered under that path
void RegisterText(const std::string& path, std::string text);
std::optional<std::string> LoadText(const std::string& path);  // registered, or content/Resources/<path>.txt
void SetContentFolder(const std::string& folder);
}  // namespace Resources

}  // namespace kick
