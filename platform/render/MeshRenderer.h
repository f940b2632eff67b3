// MeshRenderer: draws its object as a primitive shape (unit size, scaled by
// the transform) or as a dynamic mesh, in one colour. Alpha below 1 draws it
// transparent. Scene content gives every visible object one of these, so a
// scene reads at a glance without art.
#pragma once

#include <memory>
#include <string>

#include "platform/render/DynamicMesh.h"
#include "platform/render/Renderer.h"

namespace kick {

// Unit primitives, centred on the object: Box 1x1x1; Sphere diameter 1;
// Capsule 1 wide and 2 tall along y; Cylinder 1 wide and 2 tall along y;
// Plane 10x10 in xz facing up; Quad 1x1 in xy facing -z (toward a camera that
// looks along +z at it).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Dynamic };

const char* PrimitiveTypeName(PrimitiveType shape);

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType s, Color c = Color::White()) : shape(s), color(c) {}

  PrimitiveType shape = PrimitiveType::Box;
  Color color = Color::White();
  std::shared_ptr<DynamicMesh> mesh;  // drawn when shape is Dynamic
  bool receiveLight = true;           // off: flat colour (skid marks, glows)

  bool transparent() const { return color.a < 0.999f; }
  Bounds bounds() const override;
  // The shape's box in the object's own space.
  Bounds localBounds() const;
  std::string Describe() const override;
};

}  // namespace kick
