/*
 * Keeps an index into the options and sends every change through Set, which stores it, refreshes
 * the label and only then notifies. Clicks and keys arrive through Step, which refuses an
 * impossible move, while Set clamps.
 */
#include "platform/ui/Stepper.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace kick {

void Stepper::value(int index) { Set(index, true); }
void Stepper::SetValueWithoutNotify(int index) { Set(index, false); }

const std::string& Stepper::valueText() const {
  static const std::string none;
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return none;
  return options[static_cast<size_t>(value_)];
}

void Stepper::Set(int index, bool notify) {
  // An empty list gives 0, so the clamp bounds stay valid and the index becomes 0.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  const bool changed = index != value_;
  value_ = index;
  Show();
  if (changed && notify) onValueChanged.Invoke(value_);
}

bool Stepper::Step(int delta) {
  const int n = static_cast<int>(options.size());
  if (n == 0 || delta == 0 || !IsInteractable()) return false;
  int next = value_ + delta;
  if (wrap)
    next = ((next % n) + n) % n;
  else if (next < 0 || next >= n)
    return false;
  if (next == value_) return false;
  Set(next, true);
  return true;
}

void Stepper::Awake() {
  Selectable::Awake();
  Show();
}

void Stepper::OnPointerClick(const PointerEventData& e) {
  const Rect r = ScreenRect();
  Step(e.position.x < r.x + r.width * 0.5f ? -1 : 1);
}

void Stepper::Show() {
  if (Text* t = label.get()) t->text(valueText());
}

std::string Stepper::Describe() const { return "value=" + std::to_string(value_) + " text=" + valueText(); }

}  // namespace kick
