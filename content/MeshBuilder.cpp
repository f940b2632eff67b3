/*
 * Gathers triangles with unshared corners, so faces keep their own normals, and copies them into a
 * new mesh on request.
 */
#include "content/MeshBuilder.h"

#include <utility>

using namespace kick;

namespace content {

void MeshBuilder::Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
  // A zero dot product, as from a degenerate triangle, leaves the order unchanged.
  if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) std::swap(b, c);
  int i = static_cast<int>(v.size());
  v.insert(v.end(), {a, b, c});
  t.insert(t.end(), {i, i + 1, i + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  Tri(a, b, c, outward);
  Tri(a, c, d, outward);
}

std::shared_ptr<DynamicMesh> MeshBuilder::Make() const {
  auto mesh = DynamicMesh::Create();
  mesh->vertices(v);
  mesh->triangles(t);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace content
