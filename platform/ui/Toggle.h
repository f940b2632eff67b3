// Toggle: an on/off switch that flips when clicked (while interactable).
// Each change runs onValueChanged once with the new state. Its `graphic`
// (the check mark), when set, is enabled exactly while it is on. In a group,
// turning one on turns the others off (shown or hidden, active or not); the
// group may forbid switching the last one off.
#pragma once

#include <vector>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace kick {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Handle<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void isOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  ToggleGroup* group() const { return group_.get(); }
  void group(ToggleGroup* value);

  void Awake() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerEventData& eventData) override;

  std::string Describe() const override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool sendCallback = true);
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  void TurnedOn(Toggle* toggle, bool notify);
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace kick
