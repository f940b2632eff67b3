// PlayerControl: the player's rider brain. It reads the keyboard or the game
// controller on the desktop, the on-screen controls on phones, and writes the
// bike's inputs every frame.
#pragma once

#include "platform/Behaviour.h"

class Motorbike_Controller;
class DragSteering;

enum class InputTypes { Desktop = 0, Mobile = 1, Automatic = 2 };
enum class MobileSteerType { TiltToSteer = 0, TouchSteer = 1, DragControls = 2 };

class PlayerControl : public kick::Behaviour {
 public:
  InputTypes inputType = InputTypes::Automatic;
  kick::Handle<Motorbike_Controller> bike_controller;
  MobileSteerType mobileSteerType = MobileSteerType::TouchSteer;
  bool autoAcceleration = false;
  kick::Handle<DragSteering> dragSteering;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Respawn();
  const kick::PropertyTable* Properties() const override;

 private:
  void Send(float throttle, float brake, float steer, bool nitro, float handbrake);
};
