// MeshBuilder: triangles gathered for a level's generated shapes (ramps,
// roads, barriers). Each triangle is kept facing out: one whose clockwise
// face points the wrong way is turned round, so builders only say which side
// is out.
#pragma once

#include <memory>
#include <vector>

#include "platform/Vector.h"
#include "platform/render/DynamicMesh.h"

namespace content {

struct MeshBuilder {
  std::vector<kick::Vector3> v;
  std::vector<int> t;

  void Tri(kick::Vector3 a, kick::Vector3 b, kick::Vector3 c, kick::Vector3 outward);
  // a b c d around the edge.
  void Quad(kick::Vector3 a, kick::Vector3 b, kick::Vector3 c, kick::Vector3 d, kick::Vector3 outward);
  std::shared_ptr<kick::DynamicMesh> Make() const;
};

}  // namespace content
