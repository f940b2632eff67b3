#include "platform/render/DynamicMesh.h"

#include <utility>

namespace kick {

void DynamicMesh::vertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  ++version_;
}

void DynamicMesh::normals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  ++version_;
}

void DynamicMesh::colors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

void DynamicMesh::triangles(std::vector<int> t) {
  triangles_ = std::move(t);
  ++version_;
}

void DynamicMesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  ++version_;
}

void DynamicMesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void DynamicMesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  const int count = static_cast<int>(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // Clockwise triangles face the viewer in a left-handed space.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (auto& v : n) v = v.Normalized();
  normals_ = std::move(n);
  ++version_;
}

}  // namespace kick
