// UIButton: an on-screen race control (throttle, brake, steer, nitro...). Its
// value rises while it is held and falls when released, at inputSensitivity
// per second.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

enum class ButtonAction { Accelerate = 0, Brake = 1, Handbrake = 2, SteerLeft = 3, SteerRight = 4, Nitro = 5, SwitchCamera = 6, Respawn = 7, Pause = 8 };

class UIButton : public kick::Behaviour,
                 public kick::IPointerDownHandler,
                 public kick::IPointerUpHandler,
                 public kick::IPointerClickHandler {
 public:
  ButtonAction buttonAction = ButtonAction::Accelerate;
  float inputValue = 0;
  float inputSensitivity = 1.5f;
  bool buttonPressed = false;
  // The click binding MobileControlManager sets (respawn, camera, pause); one at a time.
  std::function<void()> onClickAction;

  void Update() override;
  void OnPointerDown(const kick::PointerEventData& eventData) override;
  void OnPointerUp(const kick::PointerEventData& eventData) override;
  void OnPointerClick(const kick::PointerEventData& eventData) override;
  const kick::PropertyTable* Properties() const override;
};
