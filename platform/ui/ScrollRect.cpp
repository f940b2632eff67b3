/*
 * Scrolls a content object vertically by one number, offset_. Wheel, drag, ScrollTo and OnEnable
 * all go through offset(float), which clamps to MaxOffset() and writes the content's local
 * position. MaxOffset() is measured afresh from the items on each call, so the limit follows them
 * as they change.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace kick {

namespace {

// The rest-position rects of the content's items (its direct children).
template <class F>
void ForItems(const GameObject& content, F&& f) {
  const Transform& t = content.transform();
  for (int i = 0; i < t.childCount(); ++i) f(t.GetChild(i)->gameObject());
}

const UiElement* ItemElement(const GameObject& item) { return item.GetComponent<UiElement>(); }

// Where an item lies in the content at rest: its rectangle moved by its own
// transform (a layout group places items that way).
Rect ItemRect(const GameObject& item, const UiElement& e) {
  // The content's own shift is not included, which is why ScrollTo adds offset_ itself.
  Rect r = e.RestRect();
  Vector3 p = item.transform().localPosition();
  return {r.x + p.x, r.y + p.y, r.width, r.height};
}

}  // namespace

float ScrollRect::MaxOffset() const {
  if (!content) return 0;
  float lowest = rect.y;
  ForItems(*content, [&](GameObject& item) {
    if (auto* e = ItemElement(item); e && item.activeSelf()) lowest = std::min(lowest, ItemRect(item, *e).yMin());
  });
  // With the viewport's bottom at 100 and the lowest item reaching down to -50, the limit is 150;
  // when everything fits it is 0.
  return std::max(0.0f, rect.y - lowest);
}

void ScrollRect::offset(float value) {
  offset_ = std::clamp(value, 0.0f, MaxOffset());
  if (content) content->transform().localPosition(Vector3{0, offset_, 0});
}

void ScrollRect::ScrollTo(const GameObject& item) {
  auto* e = ItemElement(item);
  if (!e) return;
  Rect r = ItemRect(item, *e);
  float top = r.yMax() + offset_;
  float bottom = r.yMin() + offset_;
  if (top > rect.y + rect.height) offset(offset_ - (top - (rect.y + rect.height)));
  else if (bottom < rect.y) offset(offset_ + (rect.y - bottom));
}

// Clamps again, since the items may have changed while this was disabled.
void ScrollRect::OnEnable() { offset(offset_); }

void ScrollRect::Update() {
  float wheel = Input::mouseScrollDelta().y;
  if (wheel == 0) return;
  Canvas* c = canvas();
  if (!c) return;
  Vector3 mouse = Input::mousePosition();
  if (!ScreenRect().Contains(Vector2{mouse.x, mouse.y})) return;
  // A positive wheel delta lowers the offset, back towards the top.
  offset(offset_ - wheel * scrollSensitivity);
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  Canvas* c = canvas();
  float scale = c ? c->ScaleFactor() : 1;
  // The delta is divided into canvas units: 30 pixels at scale 2 move the content 15.
  offset(offset_ + eventData.delta.y / (scale > 0 ? scale : 1));
}

std::string ScrollRect::Describe() const {
  return "offset=" + std::to_string(offset_) + " maxOffset=" + std::to_string(MaxOffset());
}

}  // namespace kick
