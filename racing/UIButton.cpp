/*
 * Turns a held on-screen button into a smooth value from 0 to 1: the pointer events only set a
 * flag, and Update moves the value by it each frame.
 */
#include "racing/UIButton.h"

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"

using namespace kick;

void UIButton::Update() {
  // Scaled by frame time: at 1.5 per second a full press takes about 0.67 seconds at any frame
  // rate.
  float step = inputSensitivity * Time::deltaTime();
  inputValue = Mathf::Clamp01(inputValue + (buttonPressed ? step : -step));
}

void UIButton::OnPointerDown(const PointerEventData&) { buttonPressed = true; }
void UIButton::OnPointerUp(const PointerEventData&) { buttonPressed = false; }
void UIButton::OnPointerClick(const PointerEventData&) {
  // Calling an empty std::function throws, and a button without a click binding has one.
  if (onClickAction) onClickAction();
}

const kick::PropertyTable* UIButton::Properties() const {
  using F = kick::Fields<UIButton>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<UIButton>({
      F::Show("buttonAction", [](const UIButton& c) { return static_cast<int>(c.buttonAction); }),
      F::Field("inputValue", &UIButton::inputValue).Fixed(2),
      F::Field("buttonPressed", &UIButton::buttonPressed),
  });
  return &table;
}
