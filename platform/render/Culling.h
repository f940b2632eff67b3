// Culling: where every renderer is, so that a view asks only about what may
// be in it. World boxes are kept in a loose grid of square cells over the
// ground (x, z); each cell knows the box around its members and the farthest
// any of them may be seen from. A box is worked out again only when its
// renderer's transform (or a parent's) changed, or the renderer said its
// shape or cull distance did: a city of static objects costs nothing per
// frame until someone looks, and a look costs the cells in view.
//
// The same test decides for the visibility callbacks, for each camera's
// draw list and for the shadow map, so what a behaviour hears as visible is
// what a window draws.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"

namespace kick {

class Renderer;
class Transform;
struct ViewPlanes;

// One look into the scene: a view volume, the layers it shows, and the
// point cull distances and detail levels are measured from.
struct ViewQuery {
  Matrix4x4 viewProjection;
  Vector3 eye;
  int cullingMask = -1;
  // Every box grown by this much first: a front end that draws bodies a
  // little off their simulated pose asks wide, then tests exactly.
  float margin = 0;
  // Per layer, how far its renderers are drawn (0: no limit beyond their
  // own); null: none. A renderer's own cull distance holds when nearer.
  const float* layerCullDistances = nullptr;
};

namespace Culling {

// The cell size, in metres along x and z. A box wider than a cell is kept
// apart and tested on its own.
constexpr float kCellSize = 64;

// Renderers that may be in view: enabled, on an active object, on a layer
// the query shows, inside the volume and within their cull distance and
// detail band. Appended to `out` in no particular order.
void Query(const ViewQuery& query, std::vector<Renderer*>& out);

// The test Query applies to each renderer, for one renderer, with its box
// (and detail point) moved by `offset`. Boxes as of the last Refresh (of
// the grid or of that renderer).
bool InView(const Renderer& renderer, const ViewQuery& query, Vector3 offset = {});
// The same with the query's planes worked out already (many renderers, one view).
bool InView(const Renderer& renderer, const ViewQuery& query, const ViewPlanes& planes);

// The renderer's world box, up to date.
Bounds WorldBounds(const Renderer& renderer);

// Brings every changed box up to date (Query and InView do it themselves).
// Cells left empty (a scene unloaded, traffic gone elsewhere) are let go
// once they are most of the grid, so queries do not walk them for ever.
void Refresh();
// Brings one renderer's box up to date, for InView, without placing it in
// the grid (the next Refresh does): a question about a few renderers costs
// those few, not every box that moved.
void Refresh(const Renderer& renderer);

// Cells the grid keeps, holding renderers or not yet let go (tests, overlay).
size_t CellCount();

// The distance from `eye` to the nearest point of `box` (0 inside it).
float DistanceTo(const Bounds& box, Vector3 eye);

// How far a renderer on `layer` with its own cull distance `own` (0 none)
// is drawn in this view: the nearer of its own and its layer's; 0 no limit.
float CullDistanceFor(float own, const ViewQuery& query, int layer);

// Bookkeeping, called by the renderer and the transform.
void Add(Renderer& renderer);
void Remove(Renderer& renderer);
void Changed(Renderer& renderer);
void Moved(Transform& transform);

}  // namespace Culling
}  // namespace kick
