/*
 * AddSkidMark takes a contact point and the index an earlier call returned, and so chains sections
 * into strips. A joined section gets a quad at its own slot in the CPU arrays, four vertices and
 * six indices per section. LateUpdate then copies either the listed quads or the whole arrays into
 * the mesh. Since adding a mark leaves the mesh's contents alone, several marks in one frame share
 * one upload.
 */
#include "racing/Skidmark.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

void Skidmark::Start() { Allocate(); }

// Zeroed indices collapse each triangle to a point, so slots not yet written draw nothing. The
// mesh is created once; a later call refills the arrays and asks for a whole upload.
void Skidmark::Allocate() {
  skidmarks.assign(MAX_MARKS, MarkSection{});
  vertices.assign(MAX_MARKS * 4, Vector3{});
  normals.assign(MAX_MARKS * 4, Vector3{});
  tangents.assign(MAX_MARKS * 4, Vector4{});
  colors.assign(MAX_MARKS * 4, Color{0, 0, 0, 0});
  uvs.assign(MAX_MARKS * 4, Vector2{});
  triangles.assign(MAX_MARKS * 6, 0);
  if (!marksMesh) {
    marksMesh = DynamicMesh::Create();
    marksMesh->MarkDynamic();
    auto* look = GetComponent<MeshRenderer>();
    if (!look) look = gameObject().AddComponent<MeshRenderer>(PrimitiveType::Dynamic, skidmarksMaterial);
    look->shape = PrimitiveType::Dynamic;
    look->mesh = marksMesh;
    look->castShadows = false;
    look->receiveLight = false;
    look->overlay = true;  // a decal on the road
  }
  markIndex = 0;
  updated = true;
  wholeDirty_ = true;
  dirty_.clear();
}

int Skidmark::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
  // A mark may be added before Start has run, and the slot lookups below need the arrays.
  if (skidmarks.empty()) Allocate();
  if (intensity > 1) intensity = 1;
  else if (intensity < 0) return -1;
  if (lastIndex > 0 && (pos - skidmarks[size_t(lastIndex)].Pos).SqrMagnitude() < MIN_SQR_DISTANCE) return lastIndex;
  MarkSection& curr = skidmarks[size_t(markIndex)];
  // Lifted along the normal so that the mark and the road do not compete for the same depth.
  curr.Pos = pos + normal * GROUND_OFFSET;
  curr.Normal = normal;
  // The fraction is cut off: 0.5 is stored as 127 and comes back as an alpha of about 0.498.
  curr.Intensity = static_cast<unsigned char>(intensity * 255);
  curr.LastIndex = lastIndex;
  if (lastIndex != -1) {
    MarkSection& last = skidmarks[size_t(lastIndex)];
    Vector3 dir = curr.Pos - last.Pos;
    // Points across the strip. A step straight along the normal has no sideways direction, so side
    // is then left at zero.
    Vector3 cross = Vector3::Cross(dir, normal);
    Vector3 side = cross.Magnitude() < 0.00001f ? Vector3{} : cross.Normalized();
    curr.Posl = curr.Pos + side * (MARK_WIDTH * 0.5f);
    curr.Posr = curr.Pos - side * (MARK_WIDTH * 0.5f);
    curr.Tangent = {side.x, side.y, side.z, 1};
    if (last.LastIndex == -1) {
      last.Tangent = curr.Tangent;
      last.Posl = curr.Pos + side * (MARK_WIDTH * 0.5f);
      last.Posr = curr.Pos - side * (MARK_WIDTH * 0.5f);
    }
  }
  UpdateSkidmarksMesh(markIndex);
  int written = markIndex;
  markIndex = (markIndex + 1) % MAX_MARKS;
  return written;
}

void Skidmark::UpdateSkidmarksMesh(int i) {
  const MarkSection& curr = skidmarks[size_t(i)];
  // A strip's first section has no partner to form a quad with.
  if (curr.LastIndex == -1) return;
  const MarkSection& last = skidmarks[size_t(curr.LastIndex)];
  size_t v = size_t(i) * 4;
  vertices[v] = last.Posl;
  vertices[v + 1] = last.Posr;
  vertices[v + 2] = curr.Posl;
  vertices[v + 3] = curr.Posr;
  normals[v] = normals[v + 1] = last.Normal;
  normals[v + 2] = normals[v + 3] = curr.Normal;
  tangents[v] = tangents[v + 1] = last.Tangent;
  tangents[v + 2] = tangents[v + 3] = curr.Tangent;
  colors[v] = colors[v + 1] = Color{0, 0, 0, float(last.Intensity) / 255.0f};
  colors[v + 2] = colors[v + 3] = Color{0, 0, 0, float(curr.Intensity) / 255.0f};
  uvs[v] = {0, 0};
  uvs[v + 1] = {1, 0};
  uvs[v + 2] = {0, 1};
  uvs[v + 3] = {1, 1};
  // Section 3, for example, owns vertices 12 to 15 and index entries 18 to 23, which become 12,
  // 14, 13 and 14, 15, 13.
  size_t t = size_t(i) * 6;
  int b = i * 4;
  triangles[t] = b;
  triangles[t + 1] = b + 2;
  triangles[t + 2] = b + 1;
  triangles[t + 3] = b + 2;
  triangles[t + 4] = b + 3;
  triangles[t + 5] = b + 1;
  updated = true;
  // Once 512 quads are listed, half the ring, one whole copy replaces the piecemeal one.
  if (dirty_.size() * 2 >= size_t(MAX_MARKS)) wholeDirty_ = true;
  else dirty_.push_back(i);
}

void Skidmark::LateUpdate() {
  if (!updated || !marksMesh) return;
  updated = false;
  const size_t count = vertices.size();
  // Single quads can be patched only into mesh arrays of the same size; otherwise the copies below
  // would run past their ends.
  if (wholeDirty_ || marksMesh->vertices().size() != count || marksMesh->triangles().size() != triangles.size()) {
    // In place: the arrays keep their capacity, the mesh is told once.
    marksMesh->EditVertices() = vertices;
    marksMesh->EditNormals() = normals;
    marksMesh->EditColors() = colors;
    marksMesh->EditTriangles() = triangles;
    marksMesh->Changed();
  } else {
    auto& v = marksMesh->EditVertices();
    auto& n = marksMesh->EditNormals();
    auto& c = marksMesh->EditColors();
    auto& t = marksMesh->EditTriangles();
    for (int i : dirty_) {
      const size_t vi = size_t(i) * 4, ti = size_t(i) * 6;
      std::copy_n(vertices.begin() + std::ptrdiff_t(vi), 4, v.begin() + std::ptrdiff_t(vi));
      std::copy_n(normals.begin() + std::ptrdiff_t(vi), 4, n.begin() + std::ptrdiff_t(vi));
      std::copy_n(colors.begin() + std::ptrdiff_t(vi), 4, c.begin() + std::ptrdiff_t(vi));
      std::copy_n(triangles.begin() + std::ptrdiff_t(ti), 6, t.begin() + std::ptrdiff_t(ti));
      marksMesh->ChangedVertices(i * 4, 4);
      marksMesh->ChangedTriangles(i * 6, 6);
    }
  }
  wholeDirty_ = false;
  dirty_.clear();
  if (!haveSetBounds) {
    marksMesh->bounds(Bounds(Vector3{}, Vector3{10000, 10000, 10000}));
    haveSetBounds = true;
  }
}

// Indices returned before the clear now refer to blank sections, so a strip has to restart with
// -1.
void Skidmark::ClearSkidmarks() {
  if (marksMesh) marksMesh->Clear();
  Allocate();
}
