/*
 * Mirrors CPU-side dynamic meshes into GPU buffers, one map entry per mesh address. BeginFrame and
 * For both pass through Bring, which compares version numbers and then uploads the whole mesh or
 * only the changed spans. LitVerticesOf and LitIndicesOf do the conversion, filling two scratch
 * vectors that the cache reuses between calls. A frame runs BeginFrame, For for each mesh drawn,
 * then EndFrame; a GL context must be current for all of them and for Shutdown.
 */
#include "app/desktop/DynamicMeshCache.h"

#include <algorithm>

namespace kick::desktop {

void LitVerticesOf(const DynamicMesh& dm, int first, int count, std::vector<LitVertex>& out) {
  const auto& pos = dm.vertices();
  const auto& nrm = dm.normals();
  const auto& col = dm.colors();
  out.clear();
  // Both ends are clamped to the mesh: first -2 with count 5 on ten vertices gives indices 0 to 2.
  const size_t end = std::min(pos.size(), static_cast<size_t>(std::max(first + count, 0)));
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < end; ++i) {
    Vector3 n = i < nrm.size() ? nrm[i] : Vector3{0, 1, 0};
    Color c = i < col.size() ? col[i] : Color::White();
    out.push_back({pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
}

void LitIndicesOf(const DynamicMesh& dm, int first, int count, std::vector<uint32_t>& out) {
  const auto& tris = dm.triangles();
  const int vertexCount = static_cast<int>(dm.vertices().size());
  const int whole = static_cast<int>(tris.size() / 3 * 3);
  out.clear();
  // The span is widened to whole triangles: first 4 with count 3 gives begin 3 and end 9, so
  // triangles 1 and 2 are both rewritten. Bring rounds its write offset down the same way.
  const int begin = std::max(first, 0) / 3 * 3;
  const int end = std::min(whole, (std::max(first + count, 0) + 2) / 3 * 3);
  for (int i = begin; i < end; i += 3) {
    const int a = tris[size_t(i)], b = tris[size_t(i) + 1], c = tris[size_t(i) + 2];
    // The bad triangle still fills its three slots; leaving it out would shift all later indices
    // away from their places in the buffer.
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
      out.insert(out.end(), {0, 0, 0});
    else
      out.insert(out.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
  }
}

namespace {
// A mesh out of view this long gives its buffers back (about two seconds).
constexpr int kIdleFramesKept = 120;
}  // namespace

void DynamicMeshCache::BeginFrame() {
  stats_ = {};
  for (auto it = entries_.begin(); it != entries_.end();) {
    std::shared_ptr<DynamicMesh> mesh = it->second.mesh.lock();
    if (!mesh) {
      // GpuMesh has no destructor, so its buffers must be deleted before the entry that names them
      // is erased.
      DeleteGpuMesh(it->second.gpu);
      it = entries_.erase(it);
      continue;
    }
    Bring(it->second, *mesh);
    ++it->second.idleFrames;
    ++it;
  }
}

GpuMesh* DynamicMeshCache::For(const std::shared_ptr<DynamicMesh>& dm) {
  if (!dm) return nullptr;
  // Creates an empty entry on first sight. The returned pointer leads into the map and holds until
  // that entry is erased, since rehashing does not move elements.
  Entry& e = entries_[dm.get()];
  if (e.id != dm->id()) {
    // Another mesh at a reused address: start over.
    e.mesh = dm;
    e.version = 0;
  }
  e.idleFrames = 0;
  Bring(e, *dm);
  return e.gpu.indexCount > 0 && e.gpu.vertexCount > 0 ? &e.gpu : nullptr;
}

void DynamicMeshCache::Bring(Entry& e, DynamicMesh& dm) {
  if (e.version == dm.version()) return;
  MeshChanges changes = dm.TakeChanges();
  const size_t vertexCount = dm.vertices().size();
  const size_t indexCount = dm.triangles().size() / 3 * 3;
  // Spans can be patched only into buffers of exactly the same size. The index count drops a
  // trailing partial triangle, so 100 entries compare as 99.
  const bool whole = e.version == 0 || changes.all || !e.gpu.vao || vertexCount != e.gpu.vertexCount ||
                     indexCount != static_cast<size_t>(e.gpu.indexCount);
  if (whole) {
    LitVerticesOf(dm, 0, static_cast<int>(vertexCount), vertices_);
    LitIndicesOf(dm, 0, static_cast<int>(indexCount), indices_);
    UploadGpuMesh(e.gpu, vertices_, indices_, true);
    ++stats_.fullUploads;
    stats_.bytes += static_cast<int64_t>(vertices_.size() * sizeof(LitVertex) + indices_.size() * sizeof(uint32_t));
  } else {
    for (const MeshSpan& s : changes.vertices) {
      LitVerticesOf(dm, s.first, s.count, vertices_);
      UpdateGpuVertices(e.gpu, static_cast<size_t>(s.first), vertices_.data(), vertices_.size());
      stats_.bytes += static_cast<int64_t>(vertices_.size() * sizeof(LitVertex));
    }
    for (const MeshSpan& s : changes.triangles) {
      LitIndicesOf(dm, s.first, s.count, indices_);
      UpdateGpuIndices(e.gpu, static_cast<size_t>(s.first / 3 * 3), indices_.data(), indices_.size());
      stats_.bytes += static_cast<int64_t>(indices_.size() * sizeof(uint32_t));
    }
    ++stats_.partialUploads;
  }
  // Set after either kind of upload, because colours can appear or vanish between versions.
  e.gpu.plainColour = dm.colors().empty();
  e.id = dm.id();
  e.version = dm.version();
}

void DynamicMeshCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // BeginFrame adds one and For resets to zero, so a mesh goes at the end of its 121st frame
    // undrawn.
    if (it->second.idleFrames > kIdleFramesKept || it->second.mesh.expired()) {
      DeleteGpuMesh(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void DynamicMeshCache::Shutdown() {
  for (auto& [k, e] : entries_) DeleteGpuMesh(e.gpu);
  entries_.clear();
}

}  // namespace kick::desktop
