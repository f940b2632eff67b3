/*
 * Holds vertex, normal, colour and index arrays and records which elements changed between two
 * calls of TakeChanges. The array setters end in Changed, which marks the whole mesh, while
 * ChangedVertices and ChangedTriangles note short runs through AddMeshSpan. The version counter
 * grows with each of these calls and also tells translucent() when its cached answer is out of
 * date.
 */
#include "platform/render/DynamicMesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace kick {

namespace {
std::atomic<uint64_t> nextMeshId{1};
constexpr size_t kMaxSpans = 8;
}  // namespace

void AddMeshSpan(std::vector<MeshSpan>& spans, MeshSpan span, size_t maxSpans) {
  if (span.count <= 0) return;
  // A negative start is cut off at zero, so {-2, 5} becomes {0, 3}, and a span lying wholly below
  // zero is dropped.
  if (span.first < 0) {
    span.count += span.first;
    span.first = 0;
    if (span.count <= 0) return;
  }
  // Join every span that overlaps or touches the new one.
  int lo = span.first, hi = span.first + span.count;
  // Both comparisons include equality, so [0, 4) and [4, 6) join into one span. The lambda reads
  // lo and hi by reference, so the erase below tests against the widened range.
  auto touches = [&](const MeshSpan& s) { return s.first <= hi && s.first + s.count >= lo; };
  for (const auto& s : spans)
    if (touches(s)) {
      lo = std::min(lo, s.first);
      hi = std::max(hi, s.first + s.count);
    }
  spans.erase(std::remove_if(spans.begin(), spans.end(), touches), spans.end());
  spans.insert(std::lower_bound(spans.begin(), spans.end(), lo, [](const MeshSpan& s, int at) { return s.first < at; }),
               MeshSpan{lo, hi - lo});
  // Closes the smallest gap until the list fits: {0,2} {10,2} {13,1} with room for two has gaps of
  // 8 and 1, so the last pair becomes {10,4}. A limit of 0 counts as 1, since a merge needs a
  // pair.
  while (spans.size() > std::max<size_t>(maxSpans, 1)) {
    size_t best = 0;
    for (size_t i = 1; i + 1 < spans.size(); ++i)
      if (spans[i + 1].first - (spans[i].first + spans[i].count) < spans[best + 1].first - (spans[best].first + spans[best].count))
        best = i;
    spans[best].count = spans[best + 1].first + spans[best + 1].count - spans[best].first;
    spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(best) + 1);
  }
}

DynamicMesh::DynamicMesh() : id_(nextMeshId++) {}

void DynamicMesh::Changed() {
  // While this flag is set, later spans are not recorded, because the whole mesh is due anyway.
  changes_.all = true;
  changes_.vertices.clear();
  changes_.triangles.clear();
  ++version_;
}

void DynamicMesh::ChangedVertices(int first, int count) {
  if (!changes_.all) AddMeshSpan(changes_.vertices, {first, count}, kMaxSpans);
  ++version_;
}

void DynamicMesh::ChangedTriangles(int first, int count) {
  if (!changes_.all) AddMeshSpan(changes_.triangles, {first, count}, kMaxSpans);
  ++version_;
}

MeshChanges DynamicMesh::TakeChanges() {
  MeshChanges taken = std::move(changes_);
  // Moving empties the vectors but merely copies the flag, so the record needs an explicit reset.
  changes_ = {};
  return taken;
}

bool DynamicMesh::translucent() const {
  // The cached version starts at 0 and the mesh's at 1, so the first call scans the colours.
  if (translucentVersion_ != version_) {
    translucentVersion_ = version_;
    translucent_ = std::any_of(colors_.begin(), colors_.end(), [](const Color& c) { return c.a < 0.999f; });
  }
  return translucent_;
}

void DynamicMesh::vertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Changed();
}

void DynamicMesh::normals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Changed();
}

void DynamicMesh::colors(std::vector<Color> c) {
  colors_ = std::move(c);
  Changed();
}

void DynamicMesh::triangles(std::vector<int> t) {
  triangles_ = std::move(t);
  Changed();
}

void DynamicMesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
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
  // The cross product's length grows with the triangle's area, so larger triangles weigh more in a
  // shared vertex's normal. One or two leftover indices are ignored.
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
  Changed();
}

}  // namespace kick
