#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Mathf.h"

namespace kick::MeshShapes {

std::shared_ptr<DynamicMesh> Torus(float radius, float tube, int segments, int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  std::vector<Vector3> v, n;
  std::vector<int> t;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 out{0, std::cos(a), std::sin(a)};  // from the axis toward the tube's middle
    for (int k = 0; k <= sides; ++k) {
      float b = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
      Vector3 normal = out * std::cos(b) + Vector3{1, 0, 0} * std::sin(b);
      v.push_back(out * radius + normal * tube);
      n.push_back(normal);
    }
  }
  const int row = sides + 1;
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k) {
      int a = s * row + k, b = a + 1, c = a + row, d = c + 1;
      t.insert(t.end(), {a, b, d, a, d, c});
    }
  auto mesh = DynamicMesh::Create();
  mesh->vertices(std::move(v));
  mesh->normals(std::move(n));
  mesh->triangles(std::move(t));
  return mesh;
}

}  // namespace kick::MeshShapes
