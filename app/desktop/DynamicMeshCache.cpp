#include "app/desktop/DynamicMeshCache.h"

#include <vector>

namespace kick::desktop {

void DynamicMeshCache::BeginFrame() {
  for (auto& [k, e] : entries_) e.used = false;
}

GpuMesh* DynamicMeshCache::For(const DynamicMesh& dm) {
  Entry& e = entries_[&dm];
  e.used = true;
  if (e.version != dm.version()) {
    const auto& pos = dm.vertices();
    const auto& nrm = dm.normals();
    const auto& col = dm.colors();
    std::vector<LitVertex> v(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      Vector3 n = i < nrm.size() ? nrm[i] : Vector3{0, 1, 0};
      Color c = i < col.size() ? col[i] : Color::White();
      v[i] = {pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a};
    }
    std::vector<uint32_t> idx;
    const auto& tris = dm.triangles();
    const int count = static_cast<int>(pos.size());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (tris[i] < 0 || tris[i + 1] < 0 || tris[i + 2] < 0 || tris[i] >= count || tris[i + 1] >= count || tris[i + 2] >= count)
        continue;
      idx.insert(idx.end(), {static_cast<uint32_t>(tris[i]), static_cast<uint32_t>(tris[i + 1]), static_cast<uint32_t>(tris[i + 2])});
    }
    UploadGpuMesh(e.gpu, v, idx, true);
    e.version = dm.version();
  }
  return e.gpu.indexCount > 0 ? &e.gpu : nullptr;
}

void DynamicMeshCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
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
