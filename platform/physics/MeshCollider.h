// MeshCollider: static triangle-mesh scenery (tracks, terrain, ramps). The
// mesh is read when the collider is built and again whenever the mesh's
// version changes. Triangles face the side from which their vertices run
// clockwise (the engine's winding); rays do not hit them from behind unless
// Physics::queriesHitBackfaces is on, while contacts push from either side.
// A mesh collider on a rigid body is not simulated (there is no convex
// decomposition): it warns once and is left out. Bullet's mesh tree numbers
// the triangles of one part in 21 bits, so a mesh of more than 2^21
// triangles is built as several parts (up to 1024 of them, far more than any
// ground needs; a larger mesh is refused with an error naming it).
#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/DynamicMesh.h"

namespace kick {

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh) {}
  explicit MeshCollider(std::shared_ptr<DynamicMesh> mesh) : Collider(ColliderShape::Mesh), mesh_(std::move(mesh)) {}

  const std::shared_ptr<DynamicMesh>& sharedMesh() const { return mesh_; }
  void sharedMesh(std::shared_ptr<DynamicMesh> mesh) { mesh_ = std::move(mesh); ShapeChanged(); }
  int triangleCount() const;

 protected:
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<DynamicMesh> mesh_;
};

namespace physics_detail {
// Triangles in one part of a built mesh (2^21; tests lower it to try the split).
int& MeshPartTriangleLimit();
constexpr int kMaxMeshParts = 1 << 10;
}  // namespace physics_detail

}  // namespace kick
