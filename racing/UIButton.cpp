/*
 * Turns a held on-screen button into a gradual 0 to 1 value for analog controls, and passes clicks
 * to a bound action.
 */
#include "racing/UIButton.h"

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Time.h"

using namespace kick;

void UIButton::Update() {
  // At the default 1.5 per second, a 0.02 s frame moves the value 0.03, so full travel takes about
  // 0.67 s.
  float step = inputSensitivity * Time::deltaTime();
  inputValue = Mathf::Clamp01(inputValue + (buttonPressed ? step : -step));
}

void UIButton::OnPointerDown(const PointerEventData&) { buttonPressed = true; }
void UIButton::OnPointerUp(const PointerEventData&) { buttonPressed = false; }
void UIButton::OnPointerClick(const PointerEventData&) {
  // Calling an empty std::function throws, so an unbound button must be skipped.
  if (onClickAction) onClickAction();
}

std::string UIButton::Describe() const {
  return "buttonAction=" + std::to_string(int(buttonAction)) + " inputValue=" + FormatFixed(inputValue, 2) +
         " buttonPressed=" + (buttonPressed ? "true" : "false");
}
