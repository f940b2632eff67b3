// StaticBatching: scenery that stands still merged into few meshes. The
// opaque mesh renderers under a root are sorted into square regions of the
// ground and, within a region, by how they look (light, gloss, shadows,
// layer, cull distance); each group becomes one mesh in world space with
// the colours in its vertices, drawn in one call and culled as a region.
//
// The renderers stay what they were: enabled, visible, heard, found. A
// front end draws a batch instead of its members, leaving out any member
// that no longer matches what was merged (moved, recoloured, switched off,
// changed layer or look); such a member draws on its own again. Scene
// builders call Combine once their scenery stands (the tracks, the city).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/render/Bounds.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/MeshRenderer.h"

namespace kick {

class GameObject;

struct StaticBatch {
  // One merged renderer: its triangles in the batch's index list, and what
  // it was merged as.
  struct Member {
    Handle<MeshRenderer> renderer;
    uint32_t firstIndex = 0, indexCount = 0;
    Color color;
    int layer = 0;
    PrimitiveType shape = PrimitiveType::Box;
    const DynamicMesh* mesh = nullptr;  // and its version, for a dynamic shape
    uint64_t meshVersion = 0;
    Vector3 position, scale;
    Quaternion rotation;
  };
  std::shared_ptr<DynamicMesh> mesh;  // world space
  Bounds bounds;
  Handle<GameObject> root;
  int layer = 0;
  bool receiveLight = true, castShadows = true, twoSided = false;
  float gloss = 0;
  float cullDistance = 0;
  std::vector<Member> members;
  uint64_t id = 0;  // unique per batch, for a front end's buffers

  // Whether the member still looks as it was merged and is drawn.
  bool Holds(const Member& member) const;
};

namespace StaticBatching {

// Region size along x and z, metres.
constexpr float kRegionSize = 64;

// Merges what qualifies under `root` (itself included): opaque mesh
// renderers on active objects with a plain surface, not an overlay, in no
// detail group, not already merged, and with no behaviour on their object
// (behaviours move things). Returns how many batches were made.
int Combine(GameObject& root);

// Every live batch; batches whose root is gone are dropped here.
const std::vector<std::shared_ptr<StaticBatch>>& Batches();

// Grows whenever a batch is made or dropped.
uint64_t Generation();

// Whether a batch draws this renderer now (the front end then skips it).
bool DrawnByBatch(const MeshRenderer& renderer);

}  // namespace StaticBatching
}  // namespace kick
