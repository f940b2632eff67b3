// Slider: a value between minValue and maxValue, shown as a bar filling in
// its direction. A finger on it sets the value from where it is along the
// slider and drags it from there (without waiting for the drag threshold).
// Every change of the value runs onValueChanged once, with the new value;
// setting the value it already has runs nothing.
//
// While scene content is still being built (before Awake) the value, minimum
// and maximum are taken as given and settled at Awake, so the order in which
// a builder sets them does not matter.
#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace kick {

class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;  // values round half to even
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  void minValue(float value);
  float maxValue() const { return max_; }
  void maxValue(float value);
  float value() const;
  void value(float v);  // clamped to the range, rounded when wholeNumbers
  void SetValueWithoutNotify(float v);
  // 0..1 along the range (0 when the range is empty).
  float normalizedValue() const;
  void normalizedValue(float t);

  void Awake() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

  std::string Describe() const override;

 private:
  float Settle(float v) const;
  void Set(float v, bool notify);
  void FollowPointer(Vector2 screenPosition);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool awake_ = false;
  bool pending_ = false;  // set while being built, settled at Awake or the next live set
};

}  // namespace kick
