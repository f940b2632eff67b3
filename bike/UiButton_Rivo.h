// UiButton_Rivo: an on-screen hold button. Pressed from pointer down until
// pointer up (wherever the finger is by then); another control may hold it
// down as well (the nitro button holds the throttle) through Hold, and the
// button stays pressed while either the finger or that hold is on.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

class UiButton_Rivo : public kick::Behaviour, public kick::IPointerDownHandler, public kick::IPointerUpHandler {
 public:
  bool isPressed = false;
  kick::Event<> onButtonDown;
  kick::Event<> onButtonUp;

  // Held down by another control; letting go leaves it pressed while a
  // finger is still on it.
  void Hold(bool on);
  bool fingerDown() const { return fingerDown_; }

  void OnPointerDown(const kick::PointerEventData& eventData) override;
  void OnPointerUp(const kick::PointerEventData& eventData) override;
  const kick::PropertyTable* Properties() const override;

 private:
  bool fingerDown_ = false;
  bool held_ = false;
};
