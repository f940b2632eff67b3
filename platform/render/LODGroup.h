// LODGroup: levels of detail for one thing seen from near and far. Each
// level names the renderers drawn while the group's object is nearer to the
// camera than the level's distance (and not nearer than the level before
// it); beyond the last level nothing of the group is drawn or visible. The
// simplest use: the full model up close, a cheaper mesh farther out, none
// past a distance. The renderers sit on the group's object or under it, so
// they move with the point distances are measured from.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace kick {

class Renderer;

struct LOD {
  float distance = 0;  // metres from the camera to the group's object
  std::vector<Renderer*> renderers;
};

class LODGroup : public Component {
 public:
  ~LODGroup() override;

  // Replaces the levels, nearest first. A distance not beyond the previous
  // level's leaves that level empty of distance: it is never drawn. A
  // renderer named in several levels is drawn from the first to the last.
  void SetLODs(const std::vector<LOD>& levels);
  int lodCount() const { return static_cast<int>(levels_.size()); }
  // Distance at which the level ends, and its renderers still alive.
  float distance(int level) const;
  std::vector<Renderer*> renderers(int level) const;

 private:
  struct Level {
    float distance = 0;
    std::vector<Handle<Renderer>> renderers;
  };
  void Release();
  std::vector<Level> levels_;
};

}  // namespace kick
