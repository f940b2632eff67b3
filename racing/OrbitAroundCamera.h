// OrbitAroundCamera: circles the player's bike, also while the game is paused.
#pragma once

#include "platform/Behaviour.h"

class OrbitAroundCamera : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  float distance = 7;
  float height = 1;
  float rotateSpeed = 5;  // degrees per second
  float x = 0;

  void LateUpdate() override;
};
