#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace kick {

Canvas* UiElement::canvas() const { return GetComponentInParent<Canvas>(); }

namespace {

// The objects from the element's up to (not including) its canvas's, deepest first.
std::vector<const GameObject*> LevelsBelowCanvas(const GameObject& object, const Canvas* canvas) {
  std::vector<const GameObject*> levels;
  const GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == stop) break;
    levels.push_back(&t->gameObject());
  }
  return levels;
}

const UiElement* FirstElement(const GameObject& g) { return g.GetComponent<UiElement>(); }

}  // namespace

void UiElement::GetCanvasCorners(Vector2 (&corners)[4]) const {
  const Canvas* cv = canvas();
  Vector2 canvasSize = cv ? cv->size() : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Vector2 reference = cv ? cv->referenceResolution : canvasSize;
  Vector2 slack = canvasSize - reference;

  auto levels = LevelsBelowCanvas(gameObject(), cv);

  // Anchors are inherited downward: resolve them from the canvas to the element.
  Vector2 anchorNow{0, 0};
  if (cv)
    if (auto* e = FirstElement(cv->gameObject()); e && e->anchor) anchorNow = *e->anchor;
  std::vector<Vector2> shifts(levels.size());
  for (size_t i = levels.size(); i-- > 0;) {
    const UiElement* e = (i == 0) ? this : FirstElement(*levels[i]);
    if (e && e->anchor) anchorNow = *e->anchor;
    shifts[i] = Vector2::Scale(anchorNow, slack);
  }
  if (levels.empty() && anchor) shifts.push_back(Vector2::Scale(*anchor, slack));
  Vector2 ownShift = shifts.empty() ? Vector2{} : shifts[0];

  Rect r = rect;
  Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (auto& q : p) q += ownShift;

  for (size_t i = 0; i < levels.size(); ++i) {
    const GameObject& g = *levels[i];
    const UiElement* e = (i == 0) ? this : FirstElement(g);
    Vector2 pivot = e ? e->rect.center() + shifts[i] : canvasSize * 0.5f;
    const Transform& t = g.transform();
    Vector3 s = t.localScale();
    Vector3 offset = t.localPosition();
    Quaternion rot = t.localRotation();
    for (auto& q : p) {
      Vector3 local{(q.x - pivot.x) * s.x, (q.y - pivot.y) * s.y, 0};
      Vector3 turned = rot * local;
      q = {pivot.x + offset.x + turned.x, pivot.y + offset.y + turned.y};
    }
  }
  for (int i = 0; i < 4; ++i) corners[i] = p[i];
}

Rect UiElement::CanvasRect() const {
  Vector2 c[4];
  GetCanvasCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (auto& q : c) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Rect UiElement::ScreenRect() const {
  Rect r = CanvasRect();
  if (auto* cv = canvas()) return cv->CanvasToScreen(r);
  return r;
}

void UiElement::GetScreenCorners(Vector2 (&corners)[4]) const {
  GetCanvasCorners(corners);
  if (auto* cv = canvas())
    for (auto& q : corners) q = cv->CanvasToScreen(q);
}

float UiElement::CanvasRotation() const {
  float degrees = 0;
  for (auto* g : LevelsBelowCanvas(gameObject(), canvas())) degrees += g->transform().localEulerAngles().z;
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360 : degrees;
}

float UiElement::GroupAlpha() const { return CanvasGroup::AlphaFor(gameObject()); }

}  // namespace kick
