// Component: what scene content attaches to game objects. Every component
// knows its object and transform, and can describe its state for the runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace kick {

class GameObject;
class PropertyTable;
class Transform;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // The type name as the runner's `dump components` names it.
  std::string TypeName() const;
  // key=value pairs describing the state a script may check; empty = says
  // nothing. Written from the property table when the type declares one.
  virtual std::string Describe() const;
  // The type's declared fields (Properties.h), or null.
  virtual const PropertyTable* Properties() const { return nullptr; }

 protected:
  Component() = default;
  // Engine components (colliders, renderers...) hear about activation through this.
  virtual void OnActiveChanged(bool active) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  // Known once at attachment, so passes over many components need no cast.
  bool isBehaviour_ = false;
  // Set by the renderer itself: the culling grid finds the renderers of an
  // object that moved without a cast per component.
  friend class Renderer;
  friend struct CullingAccess;
  bool isRenderer_ = false;
};

}  // namespace kick

// Transform and GameObject complete the picture (and define the templates above).
#include "platform/Transform.h"
