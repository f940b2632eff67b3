/*
 * Turns anchors, pivot, position and size into rectangles. RectLayout does the arithmetic against
 * a given parent rectangle, and RectTransform finds that parent by climbing the object tree:
 * RestRect and ParentRect call each other until a canvas, a plain UI element or the screen ends
 * the climb. Results aren't stored here, so a changed ancestor layout shows at the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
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

// The nearest ancestor with one of the three decides, and objects with none are skipped. On one
// object a canvas wins over a RectTransform, and that over a UI element.
Rect RectTransform::ParentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* canvas = g.GetComponent<Canvas>()) {
      Vector2 size = canvas->size();
      return {0, 0, size.x, size.y};
    }
    if (auto* rt = g.GetComponent<RectTransform>()) return rt->RestRect();
    if (auto* e = g.GetComponent<UiElement>()) return e->RestRect();
  }
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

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
