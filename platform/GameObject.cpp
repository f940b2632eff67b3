/*
 * Builds scene objects, attaches components to them, switches them on and off and finds them by
 * name or tag. Creation goes through the Engine, and the finders walk its object list in order,
 * skipping objects being destroyed. A change of an active flag is pushed down the transform tree,
 * so activeInHierarchy_ can be read on any object without climbing to the root.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace kick {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go before the transform they point at.
  dying_ = true;
  // With dying_ already set, a GetComponent call made while components are being destroyed keeps
  // no pointer to one of them.
  ForgetLookups();
  components_.clear();
}

GameObject* GameObject::Create(std::string name) { return Engine::Get().CreateObject(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  // An earlier GetComponent may have kept null for this type, which would hide the new component.
  ForgetLookups();
  Engine::Get().OnAttached(*raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // A child's state depends on this one, so when it is unchanged the whole branch below is
  // skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Children first when deactivating would be Unity-like either way; the
  // parent hears first, then the children in sibling order.
  if (auto* e = Engine::TryGet(); e && !IsDestroying()) e->OnActiveChanged(*this, now);
  // A copy, so that a change to the child list during these calls does not invalidate the loop.
  auto kids = transform_.children_;
  for (auto* c : kids) c->gameObject().RefreshActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view name) {
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view name) {
  GameObject* inactive = nullptr;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || o->name_ != name) continue;
    if (o->activeInHierarchy_) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

}  // namespace kick
