/*
 * Combines a finger and another control's hold into isPressed, keeping each in its own flag so
 * that releasing one cannot cancel the other.
 */
#include "bike/UiButton_Rivo.h"

#include "platform/Properties.h"

// Raises neither event; those come from the pointer handlers.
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

const kick::PropertyTable* UiButton_Rivo::Properties() const {
  using F = kick::Fields<UiButton_Rivo>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<UiButton_Rivo>({
      F::Field("isPressed", &UiButton_Rivo::isPressed),
  });
  return &table;
}
