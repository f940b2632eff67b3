/*
 * Connects colliders to the physics world lazily: the first activation change registers one, and
 * later changes only mark it dirty for a rebuild. Bounds and ray tests on simple shapes are
 * computed directly from the current transform, without waiting for that rebuild, while mesh rays
 * go through the world.
 */
#include "platform/physics/Collider.h"

#include "platform/Format.h"
#include "platform/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/WheelCollider.h"

namespace kick {

Collider::~Collider() {
  // A collider that was never activated has no world and nothing to remove.
  if (world_) world_->Remove(*this);
}

void Collider::OnActiveChanged(bool) {
  if (!world_) PhysicsWorld::Get().Add(*this);
  else world_->MarkDirty(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->MarkDirty(*this);
}

void Collider::enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  ShapeChanged();
}

void Collider::isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::sharedMaterial(PhysicsMaterialRef material) {
  sharedMaterial_ = std::move(material);
  // Whatever is assigned counts as shared, even another collider's instance, so the next
  // material() call copies it again.
  materialIsInstance_ = false;
}

PhysicsMaterialRef Collider::material() {
  if (!materialIsInstance_) {
    // The copy replaces the shared reference, so sharedMaterial() returns the instance from here
    // on.
    auto instance = std::make_shared<PhysicsMaterial>(sharedMaterial_ ? *sharedMaterial_ : PhysicsMaterial("Default"));
    instance->name += " (Instance)";
    sharedMaterial_ = std::move(instance);
    materialIsInstance_ = true;
  }
  return sharedMaterial_;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
  const Transform& t = transform();
  // These two kinds transform their local box, so a rotated one can get a looser fit than its real
  // shape.
  if (kind_ == ColliderShape::Mesh || kind_ == ColliderShape::Wheel)
    return physics_detail::TransformBounds(LocalBounds(), t.lossyScale(), t.rotation(), t.position());
  return physics_detail::WorldBounds(physics_detail::ScaledShape(*this, t.lossyScale()), physics_detail::FrameOf(*this));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  // Normalising makes distances world units whatever the ray's length; a zero direction hits
  // nothing.
  Vector3 dir = ray.direction.Normalized();
  if (dir == Vector3::Zero()) return false;
  if (kind_ == ColliderShape::Wheel) return false;
  // A mesh not yet registered with a world reports no hit.
  if (kind_ == ColliderShape::Mesh) return world_ && world_->RaycastCollider(*this, ray.origin, dir, maxDistance, hitInfo);
  float t = 0;
  Vector3 n;
  if (!physics_detail::RayShape(physics_detail::ScaledShape(*this, transform().lossyScale()), physics_detail::FrameOf(*this),
                                ray.origin, dir, maxDistance, t, n))
    return false;
  hitInfo.distance = t;
  hitInfo.point = ray.origin + dir * t;
  hitInfo.normal = n;
  // Simple shapes have no triangles, so the index is -1.
  hitInfo.triangleIndex = -1;
  hitInfo.collider_ = Handle<Collider>(const_cast<Collider*>(this));
  return true;
}

std::string Collider::Describe() const {
  return std::string("enabled=") + (enabled_ ? "true" : "false") + " isTrigger=" + (isTrigger_ ? "true" : "false") +
         " layer=" + std::to_string(gameObject().layer());
}

Bounds CapsuleCollider::LocalBounds() const {
  Vector3 size{2 * radius_, 2 * radius_, 2 * radius_};
  // A capsule shorter than its diameter counts as a sphere: radius 0.5 and height 0.6 give a box
  // of 1 on each axis.
  size[direction_] = height_ > 2 * radius_ ? height_ : 2 * radius_;
  return Bounds(center_, size);
}

// Returned by reference, so callers can change the limit for the whole process; it starts at
// 2,097,152.
int& physics_detail::MeshPartTriangleLimit() {
  static int limit = 1 << 21;
  return limit;
}

int MeshCollider::triangleCount() const { return mesh_ ? static_cast<int>(mesh_->triangles().size() / 3) : 0; }

Bounds MeshCollider::LocalBounds() const { return mesh_ ? mesh_->bounds() : Bounds(); }

}  // namespace kick
