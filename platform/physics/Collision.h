// Collision and ContactPoint: what a behaviour hears in OnCollisionEnter,
// Stay and Exit. Each side of a touching pair gets its own view: "this" is the
// receiving side, "other" the collider it touches.
//
// - normal points from the other collider into this one (a ball resting on
//   the ground hears an upward normal);
// - relativeVelocity is the other side's velocity minus this side's, taken
//   before the step that found the contact (what the impact was, not what the
//   solver left); its length is the impact speed;
// - impulse is the total impulse the solver applied to this side in the step.
#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Vector.h"

namespace kick {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;  // negative while overlapping
  Collider* thisCollider() const { return thisCollider_.get(); }
  Collider* otherCollider() const { return otherCollider_.get(); }

  Handle<Collider> thisCollider_;
  Handle<Collider> otherCollider_;
};

struct Collision {
  Collider* collider() const { return collider_.get(); }  // the other collider
  Rigidbody* rigidbody() const;                           // its body, if any
  GameObject* gameObject() const;                         // the other collider's object
  Transform* transform() const;                           // its body's transform, else its own
  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }

  Vector3 relativeVelocity;
  Vector3 impulse;
  std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

  Handle<Collider> collider_;
};

}  // namespace kick
