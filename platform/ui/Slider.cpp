/*
 * Keeps a value within a range and lets the pointer drive it. Setters and pointer input end in
 * Set(), which settles the value by clamping and optional rounding, and raises the event only on a
 * real change. Until Awake, values set during building stay raw and are marked pending.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Mathf.h"

namespace kick {

namespace {
bool StillBuilding() {
  auto* engine = Engine::TryGet();
  return engine && engine->Building();
}
}  // namespace

float Slider::Settle(float v) const {
  // NaN would pass through the clamp and never equal the stored value, so it becomes the minimum.
  if (std::isnan(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  // Kept raw and without an event: a value of 50 set before a maximum of 100 is not cut to the
  // default maximum of 1.
  if (!awake_ && StillBuilding()) {
    value_ = v;
    pending_ = true;
    return;
  }
  // Settled first, so that the comparison below is against the value readers already see.
  if (pending_) {
    value_ = Settle(value_);
    pending_ = false;
  }
  float settled = Settle(v);
  if (settled == value_) return;
  value_ = settled;
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::value() const { return pending_ ? Settle(value_) : value_; }
void Slider::value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::minValue(float v) {
  if (min_ == v) return;
  min_ = v;
  Set(value_, true);
}

void Slider::maxValue(float v) {
  if (max_ == v) return;
  max_ = v;
  // Settles the current value against the new limit: lowering the maximum from 10 to 5 turns a
  // value of 8 into 5 and notifies once.
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value());
}

void Slider::normalizedValue(float t) { value(Mathf::Lerp(min_, max_, t)); }

void Slider::Awake() {
  Selectable::Awake();
  awake_ = true;
  // Settling here raises no event.
  if (pending_) {
    value_ = Settle(value_);
    pending_ = false;
  }
}

void Slider::FollowPointer(Vector2 p) {
  Rect r = ScreenRect();
  float t = 0;
  switch (direction) {
    // On a slider 200 pixels wide starting at x = 100, a pointer at x = 150 gives 0.25, or 0.75
    // from right to left.
    case Direction::LeftToRight: t = r.width != 0 ? (p.x - r.xMin()) / std::fabs(r.width) : 0; break;
    case Direction::RightToLeft: t = r.width != 0 ? 1 - (p.x - r.xMin()) / std::fabs(r.width) : 0; break;
    case Direction::BottomToTop: t = r.height != 0 ? (p.y - r.yMin()) / std::fabs(r.height) : 0; break;
    case Direction::TopToBottom: t = r.height != 0 ? 1 - (p.y - r.yMin()) / std::fabs(r.height) : 0; break;
  }
  normalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

std::string Slider::Describe() const {
  return "value=" + FormatGeneral(value()) + " min=" + FormatGeneral(min_) + " max=" + FormatGeneral(max_);
}

}  // namespace kick
