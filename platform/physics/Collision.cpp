/*
 * Resolves the other side through its handle on each call and gives null when that is empty. For a
 * compound body, transform() and gameObject() can therefore belong to different objects.
 */
#include "platform/physics/Collision.h"

#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kick {

Rigidbody* Collision::rigidbody() const {
  Collider* c = collider_.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider_.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider_.get();
  if (!c) return nullptr;
  if (Rigidbody* rb = c->attachedRigidbody()) return &rb->transform();
  return &c->transform();
}

}  // namespace kick
