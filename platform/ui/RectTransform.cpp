#include "platform/ui/RectTransform.h"

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/UiElement.h"

namespace kick {

namespace {

Vector2 One() { return {1, 1}; }

std::string V2(Vector2 v) { return "(" + FormatGeneral(v.x) + "," + FormatGeneral(v.y) + ")"; }

}  // namespace

// offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = anchoredPosition
// + sizeDelta * (1 - pivot): both follow from where Resolve puts the corners.
Vector2 RectLayout::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectLayout::offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, One() - pivot); }

// Moves the lower-left corner alone. The other offset is read first because both derive from the
// two fields written here. With offsets (0,0) and (100,50) and pivot (0.5,0.5), setting (20,10)
// gives sizeDelta (80,40) and anchoredPosition (60,30), which keeps offsetMax at (100,50).
void RectLayout::offsetMin(Vector2 value) {
  Vector2 keepMax = offsetMax();
  sizeDelta = keepMax - value;
  anchoredPosition = value + Vector2::Scale(sizeDelta, pivot);
}

void RectLayout::offsetMax(Vector2 value) {
  Vector2 keepMin = offsetMin();
  sizeDelta = value - keepMin;
  anchoredPosition = keepMin + Vector2::Scale(sizeDelta, pivot);
}

// Each corner is its anchor point on the parent plus its offset: across a parent 800 wide at 0,
// anchors 0 and 1 with offsets 10 and -10 run from 10 to 790. Offsets that cross give a negative
// size, which is passed on.
Rect RectLayout::Resolve(const Rect& parent) const {
  Vector2 origin = parent.min(), span = parent.size();
  Vector2 lo = origin + Vector2::Scale(anchorMin, span);
  Vector2 hi = origin + Vector2::Scale(anchorMax, span);
  Vector2 min = lo + offsetMin(), max = hi + offsetMax();
  return Rect::MinMax(min.x, min.y, max.x, max.y);
}

RectLayout RectLayout::At(const Anchor& anchor, Vector2 position, Vector2 size) {
  RectLayout l;
  l.anchorMin = anchor.min;
  l.anchorMax = anchor.max;
  l.pivot = anchor.pivot;
  l.anchoredPosition = position;
  // Along a stretched axis the size adds to the anchors' span, as sizeDelta does.
  l.sizeDelta = size;
  return l;
}

RectLayout RectLayout::Spread(const Anchor& anchor, Vector2 offsetMin, Vector2 offsetMax) {
  RectLayout l;
  l.anchorMin = anchor.min;
  l.anchorMax = anchor.max;
  l.pivot = anchor.pivot;
  // The setters use the pivot, so it must be in place by now.
  l.offsetMin(offsetMin);
  l.offsetMax(offsetMax);
  return l;
}

namespace {

bool StretchesOverAll(const RectLayout& l) {
  return l.anchorMin.x == 0 && l.anchorMin.y == 0 && l.anchorMax.x == 1 && l.anchorMax.y == 1;
}

// What a parent gives the pieces laid out in it: its rectangle, and whether
// that reaches the window's edges (the canvas, and what stretches over the
// whole of something that does), where banners take their margins.
struct Frame {
  Rect rect;
  bool reachesWindow = false;
  const Canvas* canvas = nullptr;
};

Frame FrameAbove(const Transform& t);

// The rectangle `layout` is resolved in, inside `parent`: what stretches over
// all of a window-wide parent (a background, a dimmer) bleeds to the window's
// edges; everything else stays inside the safe area.
Rect LayoutIn(const Frame& parent, const RectLayout& layout) {
  if (!parent.reachesWindow || !parent.canvas || StretchesOverAll(layout)) return parent.rect;
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Rect safe = parent.canvas->ScreenToCanvas(OverlayLayout::SafeArea(screen));
  const Rect& r = parent.rect;
  float xMin = std::max(r.xMin(), safe.xMin()), yMin = std::max(r.yMin(), safe.yMin());
  float xMax = std::max(xMin, std::min(r.xMax(), safe.xMax())), yMax = std::max(yMin, std::min(r.yMax(), safe.yMax()));
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

Frame FrameOf(const GameObject& g) {
  if (auto* canvas = g.GetComponent<Canvas>()) {
    Vector2 size = canvas->size();
    return {{0, 0, size.x, size.y}, true, canvas};
  }
  if (auto* rt = g.GetComponent<RectTransform>()) {
    Frame above = FrameAbove(g.transform());
    return {rt->Resolve(LayoutIn(above, *rt)), above.reachesWindow && StretchesOverAll(*rt), above.canvas};
  }
  auto* e = g.GetComponent<UiElement>();
  return {e->RestRect(), false, e->canvas()};
}

Frame FrameAbove(const Transform& from) {
  for (Transform* t = from.parent(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (g.GetComponent<Canvas>() || g.GetComponent<RectTransform>() || g.GetComponent<UiElement>()) return FrameOf(g);
  }
  return {{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, false, nullptr};
}

}  // namespace

Rect RectTransform::ParentRect() const { return LayoutIn(FrameAbove(transform()), *this); }

Rect RectTransform::RestRect() const {
  // A canvas is the screen whatever its own layout says.
  if (auto* canvas = GetComponent<Canvas>()) {
    Vector2 size = canvas->size();
    return {0, 0, size.x, size.y};
  }
  return Resolve(ParentRect());
}

Vector2 RectTransform::RestPivot() const {
  Rect r = RestRect();
  return r.min() + Vector2::Scale(pivot, r.size());
}

std::string RectTransform::Describe() const {
  return "anchorMin=" + V2(anchorMin) + " anchorMax=" + V2(anchorMax) + " pivot=" + V2(pivot) +
         " anchoredPosition=" + V2(anchoredPosition) + " sizeDelta=" + V2(sizeDelta);
}

RectTransform* SetLayout(GameObject& object, const RectLayout& layout) {
  auto* rt = object.GetComponent<RectTransform>();
  // Reuses the component, so a second call replaces the layout.
  if (!rt) rt = object.AddComponent<RectTransform>();
  rt->Set(layout);
  return rt;
}

RectTransform* Place(GameObject& object, const Anchor& anchor, Vector2 position, Vector2 size) {
  return SetLayout(object, RectLayout::At(anchor, position, size));
}

RectTransform* Stretch(GameObject& object, const Anchor& anchor, Vector2 offsetMin, Vector2 offsetMax) {
  return SetLayout(object, RectLayout::Spread(anchor, offsetMin, offsetMax));
}

}  // namespace kick
