#include "platform/render/Culling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace kick {

// The renderer's private bookkeeping, reached only from here.
struct CullingAccess {
  static uint32_t& Slot(Renderer& r) { return r.cullSlot_; }
  static uint32_t Slot(const Renderer& r) { return r.cullSlot_; }
  static void Watch(Transform& t) { t.boundsWatched_ = true; }
  static bool IsRenderer(const Component& c) { return c.isRenderer_; }
  static float Reach(const Renderer& r, const Bounds& b, Vector3& lodPoint, float& lodNear, float& lodFar) {
    lodNear = r.lodNear_;
    lodFar = r.lodFar_;
    lodPoint = r.lodPoint_ ? r.lodPoint_->position() : b.center;
    float reach = r.cullDistance_ > 0 ? r.cullDistance_ : std::numeric_limits<float>::infinity();
    if (r.lodFar_ > 0) {
      // Seen only while the group's point is nearer than lodFar: no part of
      // the box is then farther than lodFar plus the way from that point
      // to the box's far side.
      float spread = (lodPoint - b.center).Magnitude() + b.extents.Magnitude();
      reach = std::min(reach, r.lodFar_ + spread);
    }
    return reach;
  }
};

namespace Culling {

namespace {

// Marks both a renderer that is not registered and an entry that is not placed.
constexpr uint32_t kNone = ~0u;
constexpr int32_t kLarge = -1;

// One registered renderer, as of its last placing. Its position in Grid::entries is the slot,
// which stays the same until Remove, while pointers to entries may break when Add grows the
// vector.
struct Entry {
  Renderer* renderer = nullptr;
  Bounds box;
  Vector3 lodPoint;
  float lodNear = 0, lodFar = 0;
  float cull = 0;    // the renderer's own cull distance (0 none)
  float reach = 0;   // no part of it is seen from farther than this
  int32_t cell = kLarge;
  uint32_t index = kNone;  // in the cell's (or the large list's) members
  // Set while the slot waits in Grid::dirty, and also once the renderer is gone. A new entry
  // starts dirty, so Add has to queue it by hand.
  bool dirty = true;
  bool placed = false;
  bool volatileBox = false;
  uint64_t stamp = 0;  // the renderer's shapeStamp() when placed
};

// A square of the grid. x and z are kept so that DropEmptyCells can rebuild the lookup keys.
struct Cell {
  int32_t x = 0, z = 0;
  std::vector<uint32_t> members;
  Bounds box;
  float reach = 0;
  bool stale = false;  // box and reach to be worked out again from the members
};

struct Grid {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> dirty;
  std::vector<uint32_t> volatiles;  // boxes that change without the transform moving
  std::vector<Cell> cells;
  std::unordered_map<uint64_t, int32_t> cellAt;
  std::vector<uint32_t> large;
  std::vector<int32_t> staleCells;
};

Grid& G() {
  static Grid g;
  return g;
}

uint64_t Key(int32_t x, int32_t z) {
  // Each coordinate passes through uint32_t first; otherwise a negative z would be sign-extended
  // and overwrite the half that holds x.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

void MarkDirty(uint32_t slot) {
  Entry& e = G().entries[slot];
  // The flag keeps a slot from being queued again: a renderer that moves ten times between two
  // refreshes is placed once.
  if (e.dirty) return;
  e.dirty = true;
  G().dirty.push_back(slot);
}

void MarkStale(int32_t cell) {
  Cell& c = G().cells[static_cast<size_t>(cell)];
  if (c.stale) return;
  c.stale = true;
  G().staleCells.push_back(cell);
}

void Unplace(uint32_t slot) {
  Grid& g = G();
  Entry& e = g.entries[slot];
  if (!e.placed) return;
  std::vector<uint32_t>& list = e.cell == kLarge ? g.large : g.cells[static_cast<size_t>(e.cell)].members;
  // Removes in constant time by moving the last member into the gap and telling it its new index.
  // When the slot is itself the last one this still works, because its own index is cleared only
  // afterwards.
  uint32_t last = list.back();
  list[e.index] = last;
  g.entries[last].index = e.index;
  list.pop_back();
  if (e.cell != kLarge) MarkStale(e.cell);
  e.placed = false;
  e.index = kNone;
}

int32_t CellFor(const Bounds& b) {
  // Boxes wider than a cell go to the large list, as do centres that are not finite, which could
  // not be converted to a cell number.
  if (b.extents.x * 2 > kCellSize || b.extents.z * 2 > kCellSize || !std::isfinite(b.center.x) || !std::isfinite(b.center.z))
    return kLarge;
  Grid& g = G();
  // floor, not a plain cast, so that cells stay equal in size across zero: x = -10 falls in cell
  // -1, where a cast would put it in cell 0.
  auto x = static_cast<int32_t>(std::floor(b.center.x / kCellSize));
  auto z = static_cast<int32_t>(std::floor(b.center.z / kCellSize));
  auto [it, added] = g.cellAt.try_emplace(Key(x, z), static_cast<int32_t>(g.cells.size()));
  if (added) {
    Cell c;
    c.x = x;
    c.z = z;
    g.cells.push_back(c);
  }
  return it->second;
}

// The entry's box and distances from its renderer as it stands now.
void Measure(Entry& e) {
  Renderer& r = *e.renderer;
  CullingAccess::Watch(r.transform());
  e.box = r.bounds();
  e.stamp = r.shapeStamp();
  e.reach = CullingAccess::Reach(r, e.box, e.lodPoint, e.lodNear, e.lodFar);
  e.cull = r.cullDistance();
}

void Place(uint32_t slot) {
  Grid& g = G();
  Entry& e = g.entries[slot];
  Measure(e);
  const int32_t cell = CellFor(e.box);
  if (e.placed && cell != e.cell) Unplace(slot);
  if (!e.placed) {
    std::vector<uint32_t>& list = cell == kLarge ? g.large : g.cells[static_cast<size_t>(cell)].members;
    e.cell = cell;
    e.index = static_cast<uint32_t>(list.size());
    list.push_back(slot);
    e.placed = true;
    if (cell != kLarge) {
      Cell& c = g.cells[static_cast<size_t>(cell)];
      // A cell's box only grows while its members stay: loose, but never
      // smaller than what it holds.
      if (c.members.size() == 1 && !c.stale) {
        c.box = e.box;
        c.reach = e.reach;
      } else {
        c.box.Encapsulate(e.box);
        c.reach = std::max(c.reach, e.reach);
      }
    }
  } else if (cell != kLarge) {
    Cell& c = g.cells[static_cast<size_t>(cell)];
    c.box.Encapsulate(e.box);
    c.reach = std::max(c.reach, e.reach);
  }
  e.dirty = false;
}

void Recompute(Cell& c) {
  Grid& g = G();
  c.stale = false;
  c.reach = 0;
  for (size_t i = 0; i < c.members.size(); ++i) {
    const Entry& e = g.entries[c.members[i]];
    if (i == 0)
      c.box = e.box;
    else
      c.box.Encapsulate(e.box);
    c.reach = std::max(c.reach, e.reach);
  }
}

// Keeps the cells that hold something, renumbered; their members learn the new numbers.
void DropEmptyCells() {
  Grid& g = G();
  size_t empty = 0;
  for (const Cell& c : g.cells) empty += c.members.empty() ? 1 : 0;
  // Waits for at least 64 empty cells making up half the grid or more, so rebuilding stays rare:
  // 90 empty of 200 are kept, 100 of 200 are dropped.
  if (empty < 64 || empty * 2 < g.cells.size()) return;
  std::vector<Cell> kept;
  kept.reserve(g.cells.size() - empty);
  g.cellAt.clear();
  for (Cell& c : g.cells) {
    if (c.members.empty()) continue;
    const auto index = static_cast<int32_t>(kept.size());
    for (uint32_t slot : c.members) g.entries[slot].cell = index;
    g.cellAt[Key(c.x, c.z)] = index;
    kept.push_back(std::move(c));
  }
  g.cells.swap(kept);
}

Bounds Grown(Bounds b, float margin) {
  b.extents += Vector3{margin, margin, margin};
  return b;
}

bool EntryInView(const Entry& e, const ViewQuery& q, const ViewPlanes& planes, Vector3 offset) {
  const Renderer& r = *e.renderer;
  const int layer = r.gameObject().layer();
  if (layer < 0 || layer >= 32 || !((q.cullingMask >> layer) & 1) || !r.ShouldDraw()) return false;
  Bounds b = e.box;
  b.center += offset;
  if (!planes.Sees(Grown(b, q.margin))) return false;
  const float cull = CullDistanceFor(e.cull, q, layer);
  // The margin loosens the distance tests as it does the volume test. With a band of 50 to 100 and
  // a margin of 5, detail points from 45 up to but not including 105 pass; with no margin, bands
  // that meet at 100 do not overlap.
  if (cull > 0 && DistanceTo(b, q.eye) - q.margin > cull) return false;
  if (e.lodFar > 0) {
    const float d = (e.lodPoint + offset - q.eye).Magnitude();
    if (d + q.margin < e.lodNear || d - q.margin >= e.lodFar) return false;
  }
  return true;
}

}  // namespace

// A layer can only shorten a renderer's own distance, which keeps the reach stored in cells a
// valid upper limit. Own 80 with layer 50 gives 50, own 0 with layer 50 gives 50, and own 80 with
// layer 0 stays 80.
float CullDistanceFor(float own, const ViewQuery& q, int layer) {
  if (!q.layerCullDistances || layer < 0 || layer >= 32 || q.layerCullDistances[layer] <= 0) return own;
  const float byLayer = q.layerCullDistances[layer];
  return own > 0 ? std::min(own, byLayer) : byLayer;
}

float DistanceTo(const Bounds& box, Vector3 eye) {
  Vector3 lo = box.min(), hi = box.max();
  // Per axis, the gap to the box, or 0 when the eye is within its span: for a box from 2 to 4 and
  // an eye at 7 it is max(-5, 0, 3) = 3.
  Vector3 d{std::max({lo.x - eye.x, 0.0f, eye.x - hi.x}), std::max({lo.y - eye.y, 0.0f, eye.y - hi.y}),
            std::max({lo.z - eye.z, 0.0f, eye.z - hi.z})};
  return d.Magnitude();
}

void Add(Renderer& r) {
  Grid& g = G();
  uint32_t slot;
  if (!g.freeSlots.empty()) {
    slot = g.freeSlots.back();
    g.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(g.entries.size());
    g.entries.emplace_back();
  }
  // Clears what the slot's former renderer left. The box is not read here, since the renderer may
  // not be attached to an object yet; Refresh waits for that.
  g.entries[slot] = Entry{};
  g.entries[slot].renderer = &r;
  g.dirty.push_back(slot);
  CullingAccess::Slot(r) = slot;
}

void Remove(Renderer& r) {
  Grid& g = G();
  uint32_t slot = CullingAccess::Slot(r);
  if (slot == kNone || slot >= g.entries.size()) return;
  Unplace(slot);
  Entry& e = g.entries[slot];
  // Pending lists skip entries whose renderer is gone.
  e.renderer = nullptr;
  e.dirty = true;
  e.volatileBox = false;
  g.freeSlots.push_back(slot);
  CullingAccess::Slot(r) = kNone;
}

void Changed(Renderer& r) {
  uint32_t slot = CullingAccess::Slot(r);
  if (slot != kNone) MarkDirty(slot);
}

void Moved(Transform& t) {
  for (const auto& c : t.gameObject().Components())
    if (CullingAccess::IsRenderer(*c)) Changed(static_cast<Renderer&>(*c));
}

void Refresh() {
  Grid& g = G();
  // Boxes that follow something besides the transform are looked at each time.
  for (size_t i = 0; i < g.volatiles.size();) {
    uint32_t slot = g.volatiles[i];
    Entry& e = g.entries[slot];
    // Dropped by swapping in the last slot, so i stays put to look at that one next. This walk
    // runs before placing, so a reused slot leaves the list before it can be added again.
    if (!e.renderer || !e.volatileBox) {
      g.volatiles[i] = g.volatiles.back();
      g.volatiles.pop_back();
      continue;
    }
    if (!e.dirty && e.placed && e.renderer->shapeStamp() != e.stamp) MarkDirty(slot);
    ++i;
  }
  // Placing may not add to the list being walked: take it first.
  std::vector<uint32_t> work;
  work.swap(g.dirty);
  for (uint32_t slot : work) {
    Entry& e = g.entries[slot];
    // A slot reused since it was queued can appear twice; the first pass clears dirty and the
    // second is skipped here.
    if (!e.renderer || !e.dirty) continue;
    // Not attached to an object yet (made but not added): wait for the next look.
    if (!e.renderer->attached()) {
      g.dirty.push_back(slot);
      continue;
    }
    bool wasVolatile = e.volatileBox;
    e.volatileBox = e.renderer->volatileBounds();
    if (e.volatileBox && !wasVolatile) g.volatiles.push_back(slot);
    Place(slot);
  }
  // Must come before DropEmptyCells, which renumbers the cells and would leave these indices
  // pointing at the wrong ones.
  for (int32_t cell : g.staleCells) Recompute(g.cells[static_cast<size_t>(cell)]);
  g.staleCells.clear();
  DropEmptyCells();
}

void Refresh(const Renderer& r) {
  Grid& g = G();
  uint32_t slot = CullingAccess::Slot(r);
  if (slot == kNone || slot >= g.entries.size()) return;
  Entry& e = g.entries[slot];
  if (!e.renderer || !r.attached()) return;
  if (!e.dirty && e.placed && e.volatileBox && r.shapeStamp() != e.stamp) MarkDirty(slot);
  // Measured but left dirty: the grid still places it at the next full
  // Refresh, and moving again adds nothing to the pending list.
  if (e.dirty) Measure(e);
}

size_t CellCount() { return G().cells.size(); }

void Query(const ViewQuery& q, std::vector<Renderer*>& out) {
  Refresh();
  Grid& g = G();
  const ViewPlanes planes = ViewPlanes::Of(q.viewProjection);
  for (uint32_t slot : g.large) {
    const Entry& e = g.entries[slot];
    if (EntryInView(e, q, planes, {})) out.push_back(e.renderer);
  }
  for (const Cell& c : g.cells) {
    if (c.members.empty()) continue;
    // Members lie inside the cell's box, so none is nearer than the box itself; beyond the
    // farthest reach among them the whole cell can be skipped.
    if (DistanceTo(c.box, q.eye) - q.margin > c.reach) continue;
    if (!planes.Sees(Grown(c.box, q.margin))) continue;
    for (uint32_t slot : c.members) {
      const Entry& e = g.entries[slot];
      if (EntryInView(e, q, planes, {})) out.push_back(e.renderer);
    }
  }
}

bool InView(const Renderer& r, const ViewQuery& q, Vector3 offset) {
  uint32_t slot = CullingAccess::Slot(r);
  if (slot == kNone) return false;
  return EntryInView(G().entries[slot], q, ViewPlanes::Of(q.viewProjection), offset);
}

bool InView(const Renderer& r, const ViewQuery& q, const ViewPlanes& planes) {
  uint32_t slot = CullingAccess::Slot(r);
  if (slot == kNone) return false;
  return EntryInView(G().entries[slot], q, planes, {});
}

Bounds WorldBounds(const Renderer& r) {
  uint32_t slot = CullingAccess::Slot(r);
  if (slot == kNone) return r.bounds();
  if (G().entries[slot].dirty) Refresh();
  return G().entries[slot].box;
}

}  // namespace Culling
}  // namespace kick
