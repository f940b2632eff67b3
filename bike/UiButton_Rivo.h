// UiButton_Rivo: an on-screen hold button. Pressed from pointer down until
// pointer up (wherever the finger is by then); others may hold it down by
// setting isPressed (the nitro button holds the throttle).
#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

class UiButton_Rivo : public kick::Behaviour, public kick::IPointerDownHandler, public kick::IPointerUpHandler {
 public:
  bool isPressed = false;
  kick::Event<> onButtonDown;
  kick::Event<> onButtonUp;

  void OnPointerDown(const kick::PointerEventData& eventData) override;
  void OnPointerUp(const kick::PointerEventData& eventData) override;
  std::string Describe() const override;
};
