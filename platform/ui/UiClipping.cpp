/*
 * Works out which part of the screen an element may show in by intersecting the screen rectangles
 * of the enabled masks above it. ClippedOut and FullyClipped both build on ClipRectFor, where no
 * value means no mask, while an empty rectangle hides everything.
 */
#include "platform/ui/UiClipping.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiElement.h"

namespace kick {

// Rectangles that don't meet give zero size, never negative: 0 to 10 with 20 to 30 gives 20 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

std::optional<Rect> ClipRectFor(const UiElement& element) {
  std::optional<Rect> clip;
  const Canvas* canvas = element.canvas();
  const GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
  // The masks of the parents: a viewport's own background is not cut by itself.
  for (const Transform* t = element.transform().parent(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    auto* mask = g.GetComponent<RectMask2D>();
    if (mask && mask->enabled()) {
      if (auto* area = g.GetComponent<UiElement>()) {
        Rect r = area->ScreenRect();
        clip = clip ? Intersect(*clip, r) : r;
      }
    }
    // Checked last, so a mask on the canvas itself still counts; without a canvas the walk goes to
    // the root.
    if (&g == stop) break;
  }
  return clip;
}

bool ClippedOut(const UiElement& element, Vector2 screenPoint) {
  auto clip = ClipRectFor(element);
  if (!clip) return false;
  // An empty clip is settled here, so the answer doesn't hang on how Contains treats edges.
  if (clip->width <= 0 || clip->height <= 0) return true;
  return !clip->Contains(screenPoint);
}

bool FullyClipped(const UiElement& element) {
  auto clip = ClipRectFor(element);
  if (!clip) return false;
  if (clip->width <= 0 || clip->height <= 0) return true;
  Rect r = element.ScreenRect();
  // Touching edges leave nothing to see.
  return r.xMax() <= clip->xMin() || r.xMin() >= clip->xMax() || r.yMax() <= clip->yMin() || r.yMin() >= clip->yMax();
}

}  // namespace kick
