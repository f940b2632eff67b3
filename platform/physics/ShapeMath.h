// ShapeMath: the exact geometry of the primitive collider shapes, shared by
// the scene queries and Collider::Raycast. Inside the physics module only.
#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/render/Bounds.h"

namespace kick::physics_detail {

// World pose of a shape's centre (the collider's `center` applied).
struct ShapeFrame {
  Vector3 position;
  Quaternion rotation;
};

// A box, sphere or capsule in world units, scale applied.
struct PrimitiveShape {
  ColliderShape kind = ColliderShape::Box;
  Vector3 halfExtents;     // box
  float radius = 0;        // sphere, capsule
  float halfSegment = 0;   // capsule: half the distance between the cap centres
  int axis = 1;            // capsule: 0 x, 1 y, 2 z
  float Volume() const;
};

// The collider's `center` in its own (unscaled) space; zero for meshes.
Vector3 LocalCenter(const Collider& c);
PrimitiveShape ScaledShape(const Collider& c, Vector3 lossyScale);
ShapeFrame FrameOf(const Collider& c);

// First entry of a ray (unit direction) into the shape within maxDistance.
// A ray starting inside (or on) the shape does not hit it.
bool RayShape(const PrimitiveShape& s, const ShapeFrame& f, Vector3 origin, Vector3 direction, float maxDistance,
              float& distance, Vector3& normal);
Bounds WorldBounds(const PrimitiveShape& s, const ShapeFrame& f);
// Axis-aligned box around a local box after rotation and translation.
Bounds TransformBounds(const Bounds& local, Vector3 scale, Quaternion rotation, Vector3 position);

}  // namespace kick::physics_detail
