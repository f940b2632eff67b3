// Stepper: one choice out of a short list, shown between two arrows
// ("<  High  >"). A click on its left half steps back, on its right half on;
// Step(-1 / 1) does the same for the keys. Each change runs onValueChanged
// once with the new index; the shown text (`label`, when set) follows. With
// `wrap` the ends join, else a step past an end does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace kick {

class Text;

class Stepper : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  bool wrap = false;
  Handle<Text> label;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void value(int index);  // clamped to the list
  void SetValueWithoutNotify(int index);
  const std::string& valueText() const;  // "" for an empty list
  // Moves by `delta` options; false when it could not move.
  bool Step(int delta);

  void Awake() override;
  void OnPointerClick(const PointerEventData& eventData) override;
  std::string Describe() const override;

 private:
  void Set(int index, bool notify);
  void Show();
  int value_ = 0;
};

}  // namespace kick
