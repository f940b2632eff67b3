/*
 * Works out the box, change stamp and text description of a rendered shape. The box starts in the
 * object's own space, from fixed sizes or from the dynamic mesh, and bounds() carries it into the
 * world through the transform. The stamp covers the inputs of the local box but not the transform.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/render/Matrix4x4.h"

namespace kick {

const char* PrimitiveTypeName(PrimitiveType shape) {
  switch (shape) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::Dynamic: return "Dynamic";
  }
  return "Box";
}

// The fixed sizes are full widths and must agree with the geometry MeshShapes builds. A Dynamic
// shape without a mesh gets a default box.
Bounds MeshRenderer::localBounds() const {
  switch (shape) {
    case PrimitiveType::Box:
    case PrimitiveType::Sphere: return Bounds({0, 0, 0}, {1, 1, 1});
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveType::Plane: return Bounds({0, 0, 0}, {10, 0, 10});
    case PrimitiveType::Quad: return Bounds({0, 0, 0}, {1, 1, 0});
    case PrimitiveType::Dynamic: return mesh ? mesh->bounds() : Bounds();
  }
  return {};
}

uint64_t MeshRenderer::shapeStamp() const {
  // The mesh's address and version, and the shape: any of them changes the box.
  const uint64_t m = reinterpret_cast<uintptr_t>(mesh.get());
  // The multipliers spread the address and version over the 64 bits, so that small changes in one
  // are unlikely to cancel against the other in the XOR.
  return (m * 0x9E3779B97F4A7C15ull) ^ (mesh ? mesh->version() * 0xC2B2AE3D27D4EB4Full : 0) ^ static_cast<uint64_t>(shape);
}

Bounds MeshRenderer::bounds() const {
  // Transform the local box and take the box around the result: cheap and
  // never smaller than what is drawn.
  const Transform& t = transform();
  Bounds local = localBounds();
  Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
  Vector3 c = world.MultiplyPoint3x4(local.center);
  Vector3 e;
  // Absolute values add up the farthest reach along each world axis. A unit cube turned 45 degrees
  // about y reaches 0.707 * 0.5 + 0.707 * 0.5, about 0.707, along x.
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(world(row, 0)) * local.extents.x + std::fabs(world(row, 1)) * local.extents.y +
             std::fabs(world(row, 2)) * local.extents.z;
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

std::string MeshRenderer::Describe() const {
  return std::string("shape=") + PrimitiveTypeName(shape) + " color=" + FormatGeneral(color.r) + "," +
         FormatGeneral(color.g) + "," + FormatGeneral(color.b) + "," + FormatGeneral(color.a) +
         " enabled=" + (enabled() ? "true" : "false") + " visible=" + (isVisible() ? "true" : "false");
}

}  // namespace kick
