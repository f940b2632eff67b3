// Collider: the shape of an object for contacts and queries. A collider
// belongs to the nearest Rigidbody on its object or a parent (a compound
// body) and moves with it; without one it is static scenery. A trigger
// collider pushes nothing and only reports overlaps (OnTriggerEnter/Stay/Exit);
// a pair reports only when at least one side has a rigid body, and a solid
// pair only when one side is a non-kinematic body.
//
// Shapes scale with the object's lossy scale: a box by each axis, a sphere by
// the largest axis, a capsule's radius by the larger of the two cross axes and
// its height by its own axis. Changes to shape, flags and parents take effect
// at the next physics step or query.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Bounds.h"

namespace kick {

class PhysicsWorld;
class Rigidbody;
struct ColliderRec;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Wheel };

class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool value);

  // The material as assigned (may be shared by many colliders; empty = the default).
  const PhysicsMaterialRef& sharedMaterial() const { return sharedMaterial_; }
  void sharedMaterial(PhysicsMaterialRef material);
  // This collider's own material: the first read copies the shared one into an
  // instance named "<name> (Instance)", so changes touch this collider only.
  PhysicsMaterialRef material();
  void material(PhysicsMaterialRef value) { sharedMaterial(std::move(value)); }

  Rigidbody* attachedRigidbody() const;
  ColliderShape shapeKind() const { return kind_; }
  // World-space box around the shape (as of its current transform).
  Bounds bounds() const;
  // A ray against this collider alone (ignores layers, triggers and enabled).
  bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;
  std::string Describe() const override;

 protected:
  explicit Collider(ColliderShape kind) : kind_(kind) {}
  void OnActiveChanged(bool active) override;
  // Shape data changed: rebuilt at the next step or query.
  void ShapeChanged();
  // Box, sphere and capsule: the shape's box in the collider's unscaled space.
  virtual Bounds LocalBounds() const = 0;

 private:
  friend class PhysicsWorld;
  friend struct ColliderRec;
  ColliderShape kind_;
  bool enabled_ = true;
  bool isTrigger_ = false;
  bool materialIsInstance_ = false;
  PhysicsMaterialRef sharedMaterial_;
  PhysicsWorld* world_ = nullptr;
  ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  BoxCollider(Vector3 size, Vector3 center = {}) : Collider(ColliderShape::Box), center_(center), size_(size) {}
  Vector3 center() const { return center_; }
  void center(Vector3 v) { center_ = v; ShapeChanged(); }
  Vector3 size() const { return size_; }
  void size(Vector3 v) { size_ = v; ShapeChanged(); }

 protected:
  Bounds LocalBounds() const override { return Bounds(center_, size_); }

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  explicit SphereCollider(float radius, Vector3 center = {}) : Collider(ColliderShape::Sphere), center_(center), radius_(radius) {}
  Vector3 center() const { return center_; }
  void center(Vector3 v) { center_ = v; ShapeChanged(); }
  float radius() const { return radius_; }
  void radius(float r) { radius_ = r; ShapeChanged(); }

 protected:
  Bounds LocalBounds() const override { return Bounds(center_, Vector3{2 * radius_, 2 * radius_, 2 * radius_}); }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  // direction: 0 = x, 1 = y, 2 = z. height is the whole length, caps included.
  CapsuleCollider(float radius, float height, int direction = 1, Vector3 center = {})
      : Collider(ColliderShape::Capsule), center_(center), radius_(radius), height_(height), direction_(direction) {}
  Vector3 center() const { return center_; }
  void center(Vector3 v) { center_ = v; ShapeChanged(); }
  float radius() const { return radius_; }
  void radius(float r) { radius_ = r; ShapeChanged(); }
  float height() const { return height_; }
  void height(float h) { height_ = h; ShapeChanged(); }
  int direction() const { return direction_; }
  void direction(int axis) { direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis); ShapeChanged(); }

 protected:
  Bounds LocalBounds() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace kick
