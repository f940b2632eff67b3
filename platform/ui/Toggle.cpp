#include "platform/ui/Toggle.h"

#include <algorithm>

namespace kick {

void Toggle::isOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  bool before = isOn_;
  isOn_ = value;
  if (ToggleGroup* g = group_.get()) {
    // One on in a group, whether or not it is shown: a choice made on a
    // hidden page must not leave two picked when the page comes back. The
    // last one on in a group that needs one stays on (while it can be seen
    // to be switched off at all).
    bool live = g->isActiveAndEnabled() && gameObject().activeInHierarchy();
    if (isOn_ || (live && !g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->TurnedOn(this, notify);
    }
  }
  if (before == isOn_) return;
  if (auto* mark = graphic.get()) mark->enabled(isOn_);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::group(ToggleGroup* value) {
  if (group_.get() == value) return;
  if (auto* old = group_.get()) old->Remove(this);
  group_ = value;
  if (value) {
    value->Add(this);
    if (isOn_) value->TurnedOn(this, true);
  }
}

void Toggle::Awake() {
  Selectable::Awake();
  if (auto* mark = graphic.get()) mark->enabled(isOn_);
}

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->Remove(this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) isOn(!isOn_);
}

std::string Toggle::Describe() const { return std::string("isOn=") + (isOn_ ? "true" : "false"); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  for (auto t : toggles_)
    if (t) t->Set(false, sendCallback);
  allowSwitchOff = allowed;
}

void ToggleGroup::Add(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Handle<Toggle>& t) { return !t || t.get() == toggle; }),
                 toggles_.end());
}

void ToggleGroup::TurnedOn(Toggle* toggle, bool notify) {
  auto others = toggles_;  // turning one off may run code that edits the group
  for (auto& t : others)
    if (t && t.get() != toggle && t->isOn()) t->Set(false, notify);
}

}  // namespace kick
