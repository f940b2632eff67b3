#include "bike/UiButton_Rivo.h"

void UiButton_Rivo::Hold(bool on) {
  held_ = on;
  isPressed = fingerDown_ || held_;
}

void UiButton_Rivo::OnPointerDown(const kick::PointerEventData&) {
  fingerDown_ = true;
  isPressed = true;
  onButtonDown.Invoke();
}

void UiButton_Rivo::OnPointerUp(const kick::PointerEventData&) {
  fingerDown_ = false;
  isPressed = held_;
  onButtonUp.Invoke();
}

std::string UiButton_Rivo::Describe() const { return std::string("isPressed=") + (isPressed ? "true" : "false"); }
