/*
 * Generates flat, upward-facing grids of triangles and hangs them on renderers without colliders.
 * One function lays a single patch around a centre, the other splits a large square into several
 * child objects. Both fill a row-by-row vertex grid first and then index it, two triangles per
 * cell, so the index arithmetic depends on the order in which vertices were pushed.
 */
#include "content/GroundLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/DynamicMesh.h"

using namespace kick;

namespace content {

GameObject* SurfacePatch(const std::string& name, Vector3 centre, Vector2 size, Surface surface, float tiling, Color color) {
  // Cut into cells of at most 50 m so no triangle spans the whole view.
  const int nx = std::max(1, static_cast<int>(std::ceil(size.x / 50))), nz = std::max(1, static_cast<int>(std::ceil(size.y / 50)));
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<int> t;
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      // Subtracting 0.5 centres the grid: a 120 m side gives 3 cells with vertices at -60, -20, 20
      // and 60.
      v.push_back({size.x * (static_cast<float>(i) / static_cast<float>(nx) - 0.5f), 0,
                   size.y * (static_cast<float>(j) / static_cast<float>(nz) - 0.5f)});
      n.push_back(Vector3::Up());
    }
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      // A row holds nx + 1 vertices, so b is the next one along x and c the one above a along z.
      int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});  // clockwise seen from above
    }
  auto mesh = DynamicMesh::Create();
  mesh->vertices(std::move(v));
  mesh->normals(std::move(n));
  mesh->triangles(std::move(t));
  auto* g = GameObject::Create(name);
  g->transform().position(centre);
  auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, color);
  look->mesh = mesh;
  look->surface = surface;
  look->surfaceTiling = tiling;
  look->overlay = true;
  look->castShadows = false;
  return g;
}

void GroundTiles(GameObject* owner, float halfSize, float cell, float height, Surface surface, float tiling, Color color) {
  const int cells = std::max(1, static_cast<int>(std::ceil(2 * halfSize / cell)));
  // The cell size is shrunk to fit a whole number: halfSize 1000 and cell 30 give 67 cells of
  // about 29.85 m, and then 17 cells per tile.
  const float step = 2 * halfSize / static_cast<float>(cells);
  const int per = std::clamp(static_cast<int>(std::lround(500 / step)), 1, cells);
  for (int tj = 0; tj < cells; tj += per)
    for (int ti = 0; ti < cells; ti += per) {
      // The last tile takes what is left, here 16 cells after three tiles of 17.
      const int nx = std::min(per, cells - ti), nz = std::min(per, cells - tj);
      std::vector<Vector3> v, n;
      std::vector<int> t;
      for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
          // Positions count from the whole square, not from the tile, so neighbours compute
          // identical border vertices and no crack opens between them.
          v.push_back({-halfSize + static_cast<float>(ti + i) * step, height, -halfSize + static_cast<float>(tj + j) * step});
          n.push_back(Vector3::Up());
        }
      for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
          int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
          t.insert(t.end(), {a, c, b, b, c, d});  // clockwise seen from above
        }
      auto mesh = DynamicMesh::Create();
      mesh->vertices(std::move(v));
      mesh->normals(std::move(n));
      mesh->triangles(std::move(t));
      auto* g = GameObject::Create("GroundTile", &owner->transform());
      g->layer(owner->layer());
      auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, color);
      look->mesh = mesh;
      look->surface = surface;
      look->surfaceTiling = tiling;
      look->castShadows = false;  // flat: it only receives them
    }
}

}  // namespace content
