// GameObject: a named, tagged, layered scene object with a transform and a
// list of components. Active-self is the object's own flag; active-in-hierarchy
// is true when it and all its parents are active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Transform.h"

namespace kick {

// Keeps one scene object's identity, active flags, transform and owned components, and answers
// typed lookups on them. The lookups use dynamic_cast, so asking for a base class or interface
// finds derived components too. The transform is a direct member outside the component list, so
// each lookup adds it separately when the requested type fits. Searches up and down the tree go
// through the transform's parent and children, and the Component templates at the end forward to
// the owning object.
struct Scene;

class GameObject : public Object {
 public:
  // Creates an active object at the origin in the scene being built, or the active scene.
  static GameObject* Create(std::string name = "GameObject");
  static GameObject* Create(std::string name, Transform* parent);

  const std::string& name() const { return name_; }
  // No index needs updating: Find compares the current names on each call.
  void name(std::string value) { name_ = std::move(value); }
  const std::string& tag() const { return tag_; }
  void tag(std::string value) { tag_ = std::move(value); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void layer(int value) { layer_ = value; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  int sceneHandle() const { return scene_; }

  // T's constructor runs before Attach links it to this object, so it cannot look up sibling
  // components through its own gameObject_. The returned pointer is not owning; components_ holds
  // the component.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // The answer for each type asked is kept until the component list changes:
  // behaviours ask the same few types every step, and a miss costs a failed
  // dynamic_cast per component.
  template <class T> T* GetComponent() const {
    const void* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(const_cast<void*>(l.found));
    T* found = SearchComponents<T>();
    if (!dying_ && lookups_.size() < kMaxLookups) lookups_.push_back({type, found});
    return found;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    // The transform is held apart from the list but is a component all the same.
    if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
      if (auto* t = transform_.GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Finds among the loaded scenes' active objects (by name: the first in creation order).
  static GameObject* Find(std::string_view name);
  // By name among every live object: the active one first, else an inactive
  // one, so a caller can say "it is inactive" rather than "there is none".
  static GameObject* FindIncludingInactive(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T> T* SearchComponents() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
    if constexpr (std::is_base_of_v<T, Transform> || std::is_same_v<T, Transform>)
      return const_cast<Transform*>(&transform_);
    return nullptr;
  }
  void ForgetLookups() const { lookups_.clear(); }
  void RefreshActiveInHierarchy();
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if constexpr (std::is_base_of_v<T, Transform>) out.push_back(const_cast<Transform*>(&transform_));
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < transform_.childCount(); ++i)
      transform_.GetChild(i)->gameObject().template CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int scene_ = 0;
  uint32_t doomBatch_ = 0;  // the destroy pass taking it, 0 = none
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const void* type;   // the asked type's type_info
    const void* found;  // as that type's pointer, or null
  };
  static constexpr size_t kMaxLookups = 12;
  mutable std::vector<Lookup> lookups_;
  bool dying_ = false;  // components going: nothing is kept
};

// Defined here because these bodies need the complete GameObject type. They dereference
// gameObject_, so the component must be attached first.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace kick
