/*
 * Generates triangle meshes for the primitive shapes and a torus, and merges meshes into one.
 * Primitive picks a builder, which fills a Geometry with positions, normals and indices, and
 * ToMesh copies that into a DynamicMesh. Sphere, Capsule and Cylinder are lists of rings swept
 * around y by Lathe, while Box, Plane and Quad are flat faces. Append works on finished meshes and
 * bakes a placement and a tint into the vertices.
 */
#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Mathf.h"
#include "platform/render/Matrix4x4.h"

namespace kick::MeshShapes {

namespace {

using V = Vector3;


// Adds a triangle so that it faces along `normal` (clockwise seen from the
// front, the engine's winding), whatever order the corners came in.
void Tri(std::vector<uint32_t>& idx, const std::vector<V>& pos, uint32_t a, uint32_t b, uint32_t c, V normal) {
  // The corners must already be in pos, as their cross product shows which way the triangle faces.
  // If it points against the wanted normal, swapping two corners turns it over.
  V n = V::Cross(pos[b] - pos[a], pos[c] - pos[a]);
  if (V::Dot(n, normal) < 0) std::swap(b, c);
  idx.insert(idx.end(), {a, b, c});
}

struct Geometry {
  std::vector<V> pos, nrm;
  std::vector<uint32_t> idx;
  // Vertices are not shared or looked up, so a corner where faces meet is stored once per face and
  // keeps its hard edge.
  uint32_t Add(V p, V n) {
    pos.push_back(p);
    nrm.push_back(n);
    return static_cast<uint32_t>(pos.size() - 1);
  }
  void Face(V center, V u, V v, V n) {  // a square face spanned by ±u, ±v
    // The corners run around the square in order, so a-c is its diagonal and the two triangles
    // cover it without overlap.
    uint32_t a = Add(center - u - v, n), b = Add(center - u + v, n), c = Add(center + u + v, n), d = Add(center + u - v, n);
    Tri(idx, pos, a, b, c, n);
    Tri(idx, pos, a, c, d, n);
  }
};

Geometry Box() {
  Geometry g;
  const V axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (float s : {-1.0f, 1.0f}) {
      // The other two axes follow in cyclic order: for y (i = 1) they are z and x. Six faces of
      // four corners make 24 vertices.
      V n = axes[i] * s, u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
      g.Face(n * 0.5f, u, v, n);
    }
  return g;
}

// A surface of revolution around y: rings of (radius, y, normal) from bottom to top.
struct Ring {
  float radius, y;
  V normal;  // in the x = 1 direction, rotated around y per segment
};

// Rings must come from bottom to top, each joined to the next. Two rings at the same place with
// different normals make a sharp edge.
Geometry Lathe(const std::vector<Ring>& rings, int segments) {
  Geometry g;
  for (size_t r = 0; r < rings.size(); ++r)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float ca = std::cos(a), sa = std::sin(a);
      const Ring& ring = rings[r];
      g.Add({ring.radius * ca, ring.y, ring.radius * sa}, V{ring.normal.x * ca, ring.normal.y, ring.normal.x * sa}.Normalized());
    }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // Indices run ring by ring: with 18 segments a row has 19 vertices, so ring 1, segment 2
      // gives a = 21, b = 22, c = 40, d = 41.
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      // The sum points outward on average and serves only to orient the triangles; the stored
      // normals stay as they are.
      V n = g.nrm[a] + g.nrm[b] + g.nrm[c] + g.nrm[d];
      // At a pole the ring shrinks to a point and one triangle of each quad has no area, so it is
      // left out. The threshold allows for the cosine of a quarter turn not coming out as exactly
      // 0.
      if (rings[r].radius > 1e-5f) Tri(g.idx, g.pos, a, b, d, n);
      if (rings[r + 1].radius > 1e-5f) Tri(g.idx, g.pos, a, d, c, n);
    }
  return g;
}

std::vector<Ring> Hemisphere(float centerY, float sign, int steps) {
  std::vector<Ring> out;
  for (int i = 0; i <= steps; ++i) {
    // The lower half runs from pole to equator and the upper from equator to pole, so both keep
    // Lathe's bottom-to-top order. With 6 steps and a negative sign, i = 0 gives t = 1, the pole.
    float t = (sign < 0 ? static_cast<float>(steps - i) : static_cast<float>(i)) / static_cast<float>(steps);
    float a = t * Mathf::PI * 0.5f;  // 0 at the equator
    out.push_back({0.5f * std::cos(a), centerY + sign * 0.5f * std::sin(a), {std::cos(a), sign * std::sin(a), 0}});
  }
  return out;
}

Geometry Sphere(int segments = 18) {
  const int steps = std::max(2, segments / 3);
  auto rings = Hemisphere(0, -1, steps);
  auto top = Hemisphere(0, 1, steps);
  // Both halves contain the equator, so the upper one's first ring is skipped.
  rings.insert(rings.end(), top.begin() + 1, top.end());
  return Lathe(rings, segments);
}

Geometry Capsule(int segments = 18) {
  const int steps = std::max(2, segments / 4);
  auto rings = Hemisphere(-0.5f, -1, steps);
  auto top = Hemisphere(0.5f, 1, steps);
  // Here both equators stay, at y = -0.5 and 0.5, and the band between them becomes the straight
  // side.
  rings.insert(rings.end(), top.begin(), top.end());
  return Lathe(rings, segments);
}

Geometry Cylinder(int segments = 18) {
  // Each rim appears twice, once with the cap's normal and once with the side's, to keep the edge
  // sharp. The bands between such twins have no height and cover nothing.
  std::vector<Ring> rings = {{0, -1, {0, -1, 0}}, {0.5f, -1, {0, -1, 0}}, {0.5f, -1, {1, 0, 0}},
                             {0.5f, 1, {1, 0, 0}},  {0.5f, 1, {0, 1, 0}},   {0, 1, {0, 1, 0}}};
  return Lathe(rings, segments);
}

Geometry Plane() {
  Geometry g;
  // Subdivided so per-vertex work stays small and fog and light read smoothly.
  const int n = 10;
  // Eleven points each way, one unit apart, give 121 vertices and 200 triangles.
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) g.Add({-5.0f + static_cast<float>(x), 0, -5.0f + static_cast<float>(z)}, {0, 1, 0});
  for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
      uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      Tri(g.idx, g.pos, a, b, d, {0, 1, 0});
      Tri(g.idx, g.pos, a, d, c, {0, 1, 0});
    }
  return g;
}

Geometry Quad() {
  Geometry g;
  g.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return g;
}

std::shared_ptr<DynamicMesh> ToMesh(const Geometry& g) {
  auto mesh = DynamicMesh::Create();
  mesh->vertices(g.pos);
  mesh->normals(g.nrm);
  mesh->triangles(std::vector<int>(g.idx.begin(), g.idx.end()));
  return mesh;
}

}  // namespace

std::shared_ptr<DynamicMesh> Primitive(PrimitiveType shape) {
  switch (shape) {
    case PrimitiveType::Box: return ToMesh(Box());
    case PrimitiveType::Sphere: return ToMesh(Sphere());
    case PrimitiveType::Capsule: return ToMesh(Capsule());
    case PrimitiveType::Cylinder: return ToMesh(Cylinder());
    case PrimitiveType::Plane: return ToMesh(Plane());
    case PrimitiveType::Quad: return ToMesh(Quad());
    case PrimitiveType::Dynamic: break;
  }
  return DynamicMesh::Create();
}

std::shared_ptr<DynamicMesh> Primitive(PrimitiveType shape, int segments) {
  switch (shape) {
    // Fewer than three segments would enclose no volume, so the count is raised to 3.
    case PrimitiveType::Sphere: return ToMesh(Sphere(std::max(3, segments)));
    case PrimitiveType::Capsule: return ToMesh(Capsule(std::max(3, segments)));
    case PrimitiveType::Cylinder: return ToMesh(Cylinder(std::max(3, segments)));
    default: return Primitive(shape);
  }
}

// Works on copies and writes them back at the end, so a mesh can even be appended to itself. Each
// call copies all of the target, so its cost grows with what is already there.
void Append(DynamicMesh& into, const DynamicMesh& part, const Matrix4x4& placement, Color color) {
  std::vector<Vector3> v = into.vertices(), n = into.normals();
  std::vector<Color> c = into.colors();
  std::vector<int> t = into.triangles();
  // Missing normals and colours are filled in first, or the new part's entries would land on older
  // vertices.
  n.resize(v.size(), Vector3::Up());
  c.resize(v.size(), Color::White());
  const int base = static_cast<int>(v.size());
  // Uneven scale would tilt normals off their surface. The inverse transpose corrects that:
  // stretching x by 2 turns (1, 1, 0) into (0.5, 1, 0) before it is normalized.
  const Matrix4x4 normals = placement.inverse().transpose();
  for (size_t i = 0; i < part.vertices().size(); ++i) {
    v.push_back(placement.MultiplyPoint3x4(part.vertices()[i]));
    Vector3 pn = i < part.normals().size() ? part.normals()[i] : Vector3::Up();
    n.push_back(normals.MultiplyVector(pn).Normalized());
    c.push_back(i < part.colors().size() ? part.colors()[i] * color : color);
  }
  // Indices shift past the vertices already there: with 4 present, index 2 becomes 6.
  for (int i : part.triangles()) t.push_back(base + i);
  into.vertices(std::move(v));
  into.normals(std::move(n));
  into.colors(std::move(c));
  into.triangles(std::move(t));
}

// The ring lies around the x axis, and radius reaches to the tube's middle: radius 0.3 with tube
// 0.1 spans 0.2 to 0.4 from the axis.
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
      // The tube's cross-section lies in the plane of the outward direction and x, both unit
      // length and perpendicular, so the normal needs no normalizing.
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
