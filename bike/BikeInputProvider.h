// BikeInputProvider: feeds the arcade bike its six on/off inputs every frame,
// from the keyboard and the on-screen hold buttons (any button may be absent).
#pragma once

#include "platform/Behaviour.h"
#include "platform/Input.h"

class RivoBikeController;
class UiButton_Rivo;

class BikeInputProvider : public kick::Behaviour {
 public:
  kick::Handle<RivoBikeController> rivoBikeController;
  kick::KeyCode AccelerateKey = kick::KeyCode::None;
  kick::KeyCode ReverseKey = kick::KeyCode::None;
  kick::KeyCode HandBrakeKey = kick::KeyCode::None;
  kick::KeyCode SteeringLeftKey = kick::KeyCode::None;
  kick::KeyCode SteeringRightKey = kick::KeyCode::None;
  kick::KeyCode WheelieKey = kick::KeyCode::None;
  kick::Handle<UiButton_Rivo> AccelerateButton;
  kick::Handle<UiButton_Rivo> ReverseButton;
  kick::Handle<UiButton_Rivo> HandBrakeButton;
  kick::Handle<UiButton_Rivo> SteeringLeftButton;
  kick::Handle<UiButton_Rivo> SteeringRightButton;
  kick::Handle<UiButton_Rivo> WheelieButton;
  float Accelerate = 0;
  float Reverse = 0;
  float HandBrake = 0;
  float SteeringLeft = 0;
  float SteeringRight = 0;
  float Wheelie = 0;

  // W, S, Space, A, D, Left Shift.
  void setDefaultInput();
  void SetPlayerInput();
  const kick::PropertyTable* Properties() const override;

 protected:
  void Update() override;
};
