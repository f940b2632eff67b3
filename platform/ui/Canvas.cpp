#include "platform/ui/Canvas.h"
#include "platform/ui/OverlayLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace kick {

Canvas::Canvas() {
  // Without a running engine the canvas stays unregistered, so CollectVisible never finds it.
  if (Engine::TryGet()) UiSystem::Get().canvases.insert(this);
}

Canvas::~Canvas() {
  if (auto* ui = UiSystem::TryGet()) ui->canvases.erase(this);
}

// For a 960x1080 screen and a 1920x1080 reference the ratios are 0.5 and 1: Expand gives 0.5,
// Shrink 1, and an even match about 0.71.
float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
  float rw = reference.x > 0 ? reference.x : 1;
  float rh = reference.y > 0 ? reference.y : 1;
  // Raising the screen to at least one pixel keeps the logarithms finite and the factor above
  // zero, which matters because size() and ScreenToCanvas divide by it.
  float w = std::max(1.0f, screen.x) / rw, h = std::max(1.0f, screen.y) / rh;
  switch (mode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Averaging in log space keeps the factor symmetric: a screen twice as
  // wide and half as tall as the reference scales by 1, not by 1.25.
  float logW = std::log2(w), logH = std::log2(h);
  float m = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::ScaleFactor() const {
  // The reference is fitted to the safe area, so a layout made for it has
  // all its room beside the banners; the canvas still covers the screen.
  const Rect safe = OverlayLayout::SafeArea({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  return ScaleFactorFor({safe.width, safe.height}, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const { return p / ScaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * ScaleFactor(); }

Rect Canvas::CanvasToScreen(Rect r) const {
  float s = ScaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect Canvas::ScreenToCanvas(Rect r) const {
  float s = ScaleFactor();
  return {r.x / s, r.y / s, r.width / s, r.height / s};
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // No early exit: each canvas found higher up replaces the last, so the topmost wins.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

// Defers to the nearest canvas above, which applies the same rule in turn, until one overrides
// sorting or has no canvas over it.
const Canvas& Canvas::SortingCanvas() const {
  if (overrideSorting) return *this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c->SortingCanvas();
  return *this;
}

std::string Canvas::Describe() const {
  return "sortingOrder=" + std::to_string(sortingOrder) + " scaleFactor=" + FormatGeneral(ScaleFactor());
}

namespace ui_detail {

namespace {

struct Walk {
  std::vector<UiEntry>& out;
  int index = 0;

  // The flags and the order are passed by value, so what one branch changes never reaches its
  // siblings; only the index runs on through the whole walk.
  void Visit(GameObject& g, bool inCanvas, int sortingOrder, bool blocks) {
    if (!g.activeInHierarchy() || g.IsDestroying()) return;
    if (auto* c = g.GetComponent<Canvas>()) {
      if (!c->enabled()) return;  // a disabled canvas hides everything on it
      // An outermost canvas uses its own order even without overrideSorting; a nested one
      // otherwise keeps the inherited order.
      if (!inCanvas || c->overrideSorting) sortingOrder = c->sortingOrder;
      inCanvas = true;
    }
    for (auto* group : g.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    if (inCanvas)
      for (auto* e : g.GetComponents<UiElement>())
        if (e->enabled()) out.push_back({e, sortingOrder, index++, blocks});
    auto& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), inCanvas, sortingOrder, blocks);
  }
};

// The sibling indices from the root down: canvases drawn in hierarchy order.
std::vector<int> HierarchyKey(const GameObject& g) {
  // Collected from the object upwards, then reversed: the third child of a root's second child
  // gives {1, 2}. The root adds no index.
  std::vector<int> key;
  for (const Transform* t = &g.transform(); t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

// What the levels above a canvas say: whether their canvas groups let rays through.
bool BlocksAbove(const GameObject& g) {
  // Starts at the parent, because Visit applies the canvas's own groups itself.
  bool blocks = true;
  for (const Transform* t = g.transform().parent(); t; t = t->parent()) {
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->blocksRaycasts) blocks = false;
      if (group->ignoreParentGroups) return blocks;
    }
  }
  return blocks;
}

}  // namespace

std::vector<UiEntry> CollectVisible() {
  std::vector<UiEntry> out;
  auto* ui = UiSystem::TryGet();
  if (!ui) return out;
  // Only the outermost canvases start a walk; nested ones are met on the way.
  struct Root {
    GameObject* object;
    uint64_t rootId;
    std::vector<int> key;
  };
  std::vector<Root> roots;
  for (Canvas* c : ui->canvases) {
    GameObject& g = c->gameObject();
    if (!g.activeInHierarchy() || g.IsDestroying()) continue;
    bool nested = false;
    // A disabled canvas above counts too, so its nested canvases do not start walks of their own
    // and stay hidden with it.
    for (const Transform* t = g.transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject().GetComponent<Canvas>() != nullptr;
    if (nested) continue;
    const Transform* top = &g.transform();
    while (top->parent()) top = top->parent();
    roots.push_back({&g, top->gameObject().GetInstanceID(), HierarchyKey(g)});
  }
  // Scene roots in creation order, then the hierarchy below them.
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    // Keys compare element by element and a prefix comes first: {1}, then {1, 2}, then {2}.
    return a.rootId != b.rootId ? a.rootId < b.rootId : a.key < b.key;
  });
  Walk walk{out};
  for (auto& r : roots) walk.Visit(*r.object, false, 0, BlocksAbove(*r.object));
  // The index carries on from one root to the next, so equal sorting orders keep the walk order.
  std::stable_sort(out.begin(), out.end(), [](const UiEntry& a, const UiEntry& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.index < b.index;
  });
  return out;
}

}  // namespace ui_detail

std::vector<UiElement*> Canvas::DrawList() {
  std::vector<UiElement*> out;
  for (auto& e : ui_detail::CollectVisible()) out.push_back(e.element);
  return out;
}

}  // namespace kick
