// MeshShapes: meshes built in code: the unit primitives, shapes they do not
// cover (a tyre is a ring, not a cylinder), and merging parts into one mesh.
// Each returns a new mesh with normals, centred on the origin.
#pragma once

#include <memory>

#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"

namespace kick {
struct Matrix4x4;
}

namespace kick::MeshShapes {

// The unit primitives MeshRenderer draws (see PrimitiveType), triangles
// clockwise seen from outside. Dynamic gives an empty mesh.
std::shared_ptr<DynamicMesh> Primitive(PrimitiveType shape);
// The round ones with `segments` around their axis (small parts need few).
std::shared_ptr<DynamicMesh> Primitive(PrimitiveType shape, int segments);

// Adds `part`, placed by `placement` and tinted by `color` (times its own
// vertex colours), to `into`: many small parts drawn as one.
void Append(DynamicMesh& into, const DynamicMesh& part, const Matrix4x4& placement, Color color);

// A ring around the x axis: `radius` from the axis to the middle of the
// tube, `tube` the tube's radius. `segments` around the ring, `sides` around the tube.
std::shared_ptr<DynamicMesh> Torus(float radius, float tube, int segments = 24, int sides = 8);

}  // namespace kick::MeshShapes
