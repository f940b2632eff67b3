// MeshShapes: meshes built in code for shapes the unit primitives do not
// cover (a tyre is a ring, not a cylinder). Each returns a new mesh with
// smooth normals, centred on the origin.
#pragma once

#include <memory>

#include "platform/render/DynamicMesh.h"

namespace kick::MeshShapes {

// A ring around the x axis: `radius` from the axis to the middle of the
// tube, `tube` the tube's radius. `segments` around the ring, `sides` around the tube.
std::shared_ptr<DynamicMesh> Torus(float radius, float tube, int segments = 24, int sides = 8);

}  // namespace kick::MeshShapes
