/*
 * Turns pointer presses into a held flag and two events; the flag changes first, so listeners
 * already see the new state.
 */
#include "bike/UiButton_Rivo.h"

void UiButton_Rivo::OnPointerDown(const kick::PointerEventData&) {
  isPressed = true;
  onButtonDown.Invoke();
}

void UiButton_Rivo::OnPointerUp(const kick::PointerEventData&) {
  isPressed = false;
  onButtonUp.Invoke();
}

std::string UiButton_Rivo::Describe() const { return std::string("isPressed=") + (isPressed ? "true" : "false"); }
