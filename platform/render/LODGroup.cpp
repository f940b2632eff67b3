#include "platform/render/LODGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/Culling.h"
#include "platform/render/Renderer.h"

namespace kick {

LODGroup::~LODGroup() { Release(); }

void LODGroup::Release() {
  for (Level& level : levels_)
    for (auto& h : level.renderers)
      if (Renderer* r = h.get(); r && r->lodPoint_ == &transform()) {
        r->lodNear_ = r->lodFar_ = 0;
        r->lodPoint_ = nullptr;
        Culling::Changed(*r);
      }
  levels_.clear();
}

void LODGroup::SetLODs(const std::vector<LOD>& levels) {
  Release();
  float nearEdge = 0;
  for (const LOD& lod : levels) {
    Level level;
    level.distance = lod.distance;
    // A band that ends before it starts is empty: far is pulled to near.
    const float farEdge = std::max(lod.distance, nearEdge);
    for (Renderer* r : lod.renderers) {
      if (!r) continue;
      if (r->lodPoint_ == &transform()) {
        // Already in a nearer level: drawn on to the end of this one.
        r->lodFar_ = std::max(r->lodFar_, std::max(farEdge, 1e-6f));
        level.renderers.emplace_back(r);
        Culling::Changed(*r);
        continue;
      }
      r->lodNear_ = nearEdge;
      // A zero-width band must still read as a band (lodFar_ 0 is none).
      r->lodFar_ = std::max(farEdge, 1e-6f);
      if (farEdge <= nearEdge) r->lodNear_ = r->lodFar_;
      r->lodPoint_ = &transform();
      Culling::Changed(*r);
      level.renderers.emplace_back(r);
    }
    levels_.push_back(std::move(level));
    nearEdge = farEdge;
  }
}

float LODGroup::distance(int level) const {
  return level >= 0 && level < lodCount() ? levels_[static_cast<size_t>(level)].distance : 0;
}

std::vector<Renderer*> LODGroup::renderers(int level) const {
  std::vector<Renderer*> out;
  if (level < 0 || level >= lodCount()) return out;
  for (const auto& h : levels_[static_cast<size_t>(level)].renderers)
    if (Renderer* r = h.get()) out.push_back(r);
  return out;
}

}  // namespace kick
