/*
 * Strip quads are written into fixed slots of one mesh, four vertices and six indices each, so the
 * arrays keep the size Reset gives them. Set and Clear edit them in place and note the slot
 * through Written. The mesh is told only when Upload runs, which passes on the noted slots or the
 * whole mesh and starts the record afresh.
 */
#include "platform/render/QuadRingMesh.h"

#include "platform/render/DynamicMesh.h"

namespace kick {

QuadRingMesh::QuadRingMesh(int slots) : slots_(slots), mesh_(DynamicMesh::Create()) {
  mesh_->MarkDynamic();
  // The extent of what a ring will hold is not known ahead: a box that holds any track.
  mesh_->bounds(Bounds(Vector3::Zero(), Vector3{10000, 10000, 10000}));
  Reset();
}

void QuadRingMesh::Reset() {
  const size_t vertices = size_t(slots_) * 4;
  mesh_->EditVertices().assign(vertices, Vector3::Zero());
  mesh_->EditNormals().assign(vertices, Vector3::Up());
  mesh_->EditColors().assign(vertices, Color{0, 0, 0, 0});
  mesh_->EditTriangles().assign(size_t(slots_) * 6, 0);
  tangents_.assign(vertices, Vector4::Zero());
  uvs_.assign(vertices, Vector2::Zero());
  dirty_.clear();
  whole_ = true;
  written_ = true;
}

void QuadRingMesh::Set(int slot, const QuadSection& from, const QuadSection& to) {
  auto& v = mesh_->EditVertices();
  auto& n = mesh_->EditNormals();
  auto& c = mesh_->EditColors();
  auto& t = mesh_->EditTriangles();
  const size_t vi = size_t(slot) * 4, ti = size_t(slot) * 6;
  v[vi] = from.left;
  v[vi + 1] = from.right;
  v[vi + 2] = to.left;
  v[vi + 3] = to.right;
  n[vi] = n[vi + 1] = from.normal;
  n[vi + 2] = n[vi + 3] = to.normal;
  tangents_[vi] = tangents_[vi + 1] = from.tangent;
  tangents_[vi + 2] = tangents_[vi + 3] = to.tangent;
  c[vi] = c[vi + 1] = from.color;
  c[vi + 2] = c[vi + 3] = to.color;
  uvs_[vi] = {0, 0};
  uvs_[vi + 1] = {1, 0};
  uvs_[vi + 2] = {0, 1};
  uvs_[vi + 3] = {1, 1};
  const int b = int(vi);
  // Indices count from the start of the mesh: slot 3 begins at vertex 12 and gives 12, 14, 13 and
  // 14, 15, 13, both wound the same way.
  t[ti] = b;
  t[ti + 1] = b + 2;
  t[ti + 2] = b + 1;
  t[ti + 3] = b + 2;
  t[ti + 4] = b + 3;
  t[ti + 5] = b + 1;
  Written(slot);
}

void QuadRingMesh::Clear(int slot) {
  auto& c = mesh_->EditColors();
  auto& t = mesh_->EditTriangles();
  const size_t vi = size_t(slot) * 4, ti = size_t(slot) * 6;
  for (size_t k = 0; k < 4; ++k) c[vi + k] = Color{0, 0, 0, 0};
  // Six equal indices make two triangles without area, so the slot shows nothing although its old
  // positions stay.
  for (size_t k = 0; k < 6; ++k) t[ti + k] = 0;
  Written(slot);
}

void QuadRingMesh::Written(int slot) {
  written_ = true;
  if (whole_) return;
  // A burst that rewrote most of the ring goes up whole.
  if (dirty_.size() * 2 >= size_t(slots_)) {
    // Repeated writes to one slot each count: with 8 slots, the fifth write since an upload finds
    // four entries and lands here.
    whole_ = true;
    dirty_.clear();
  } else {
    dirty_.push_back(slot);
  }
}

bool QuadRingMesh::Upload() {
  if (!written_) return false;
  if (whole_) {
    mesh_->Changed();
  } else {
    for (int i : dirty_) {
      mesh_->ChangedVertices(i * 4, 4);
      mesh_->ChangedTriangles(i * 6, 6);
    }
  }
  dirty_.clear();
  whole_ = false;
  written_ = false;
  return true;
}

}  // namespace kick
