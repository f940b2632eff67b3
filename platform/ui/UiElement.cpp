#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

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

// Canvas units the screen has beyond the reference resolution: what the
// old-style anchors share out.
Vector2 Slack(const Canvas* cv) {
  if (!cv) return {};
  return cv->size() - cv->referenceResolution;
}

// The old-style anchor in force for `self` on `object`: its own, else that of
// the nearest parent element (the canvas's own element included) that has one.
Vector2 InheritedAnchor(const UiElement* self, const GameObject& object, const Canvas* canvas) {
  if (self && self->anchor) return *self->anchor;
  const GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
  const Transform* start = &object.transform();
  if (self && &object != stop) start = start->parent();  // the element itself was asked above
  for (const Transform* t = start; t; t = t->parent()) {
    if (auto* e = FirstElement(t->gameObject()); e && e->anchor) return *e->anchor;
    if (&t->gameObject() == stop) break;
  }
  return {0, 0};
}

// Where an element sits at rest on its canvas `cv` (passed down: hit testing
// asks this of every element, and finding the canvas walks the parents).
Rect RestRectOn(const UiElement& e, const Canvas* cv) {
  if (auto* rt = e.GetComponent<RectTransform>()) return rt->RestRect();
  Vector2 anchor = InheritedAnchor(&e, e.gameObject(), cv);
  Vector2 shift = anchor == Vector2{} ? Vector2{} : Vector2::Scale(anchor, Slack(cv));
  return {e.rect.x + shift.x, e.rect.y + shift.y, e.rect.width, e.rect.height};
}

// The pivot of one level between an element and its canvas.
Vector2 LevelPivot(const GameObject& g, const UiElement* element, Vector2 canvasSize, const Canvas* cv) {
  if (auto* rt = g.GetComponent<RectTransform>()) return rt->RestPivot();
  if (element) return RestRectOn(*element, cv).center();
  return canvasSize * 0.5f;
}

}  // namespace

Rect UiElement::RestRect() const { return RestRectOn(*this, canvas()); }

Vector2 UiElement::RestPivot() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->RestPivot();
  return RestRect().center();
}

void UiElement::GetCanvasCorners(Vector2 (&corners)[4]) const { CornersOn(canvas(), corners); }

void UiElement::CornersOn(const Canvas* cv, Vector2 (&corners)[4]) const {
  Vector2 canvasSize = cv ? cv->size() : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto levels = LevelsBelowCanvas(gameObject(), cv);

  Rect r = RestRectOn(*this, cv);
  Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};

  // Each level's transform moves, scales and turns everything below it about its own pivot.
  for (size_t i = 0; i < levels.size(); ++i) {
    const GameObject& g = *levels[i];
    const UiElement* e = (i == 0) ? this : FirstElement(g);
    Vector2 pivot = LevelPivot(g, e, canvasSize, cv);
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
  const Canvas* cv = canvas();
  CornersOn(cv, corners);
  if (cv) {
    float scale = cv->ScaleFactor();  // once: hit testing asks this of every element
    for (auto& q : corners) q = q * scale;
  }
}

float UiElement::CanvasRotation() const {
  float degrees = 0;
  for (auto* g : LevelsBelowCanvas(gameObject(), canvas())) degrees += g->transform().localEulerAngles().z;
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360 : degrees;
}

float UiElement::GroupAlpha() const { return CanvasGroup::AlphaFor(gameObject()); }

}  // namespace kick
