// MeshRenderer: draws its object as a primitive shape (unit size, scaled by
// the transform) or as a dynamic mesh, in one colour. Alpha below 1 (of the
// colour or of a dynamic mesh's vertex colours) draws it transparent. Scene content gives every visible object one of these, so a
// scene reads at a glance without art.
#pragma once

#include <memory>
#include <string>

#include "platform/render/DynamicMesh.h"
#include "platform/render/Renderer.h"

namespace kick {

struct StaticBatch;

// Unit primitives, centred on the object: Box 1x1x1; Sphere diameter 1;
// Capsule 1 wide and 2 tall along y; Cylinder 1 wide and 2 tall along y;
// Plane 10x10 in xz facing up; Quad 1x1 in xy facing -z (toward a camera that
// looks along +z at it).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Dynamic };

// What a surface is made of, for front ends that texture it: the pattern is
// laid in the object's own axes (the ground plane from above, walls from the
// side), `surfaceTiling` metres per repeat, tinted by the renderer's colour.
// A road runs along the object's z axis, its lane marks across one tile of x.
enum class Surface { Plain, Grass, Asphalt, Dirt, Concrete };

const char* PrimitiveTypeName(PrimitiveType shape);

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType s, Color c = Color::White()) : shape(s), color(c) {}

  PrimitiveType shape = PrimitiveType::Box;
  Color color = Color::White();
  std::shared_ptr<DynamicMesh> mesh;  // drawn when shape is Dynamic
  bool receiveLight = true;           // off: flat colour (skid marks, glows)
  bool castShadows = true;
  float gloss = 0;                    // 0 matte .. 1 polished (paint, chrome)
  Surface surface = Surface::Plain;
  float surfaceTiling = 4;
  // Wins the depth test against surfaces it lies on (a road on the ground, decals).
  bool overlay = false;

  // Blends with what lies behind: a see-through colour, or a dynamic mesh
  // whose vertex colours fade (skid marks thin out where the slip was light).
  bool transparent() const { return color.a < 0.999f || (shape == PrimitiveType::Dynamic && mesh && mesh->translucent()); }
  Bounds bounds() const override;
  bool volatileBounds() const override { return shape == PrimitiveType::Dynamic; }
  uint64_t shapeStamp() const override;
  // The shape's box in the object's own space.
  Bounds localBounds() const;
  std::string Describe() const override;

  // The static batch that draws it and its place among the batch's members
  // (see StaticBatching); none until a builder combines its scenery.
  std::shared_ptr<StaticBatch> staticBatch() const { return batch_.lock(); }
  uint32_t staticBatchMember() const { return batchMember_; }
  void staticBatch(const std::shared_ptr<StaticBatch>& batch, uint32_t member) {
    batch_ = batch;
    batchMember_ = member;
  }

 private:
  std::weak_ptr<StaticBatch> batch_;
  uint32_t batchMember_ = 0;
};

}  // namespace kick
