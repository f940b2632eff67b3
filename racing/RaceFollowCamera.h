// RaceFollowCamera: a plain chase view behind the player's bike, so a race
// can be ridden on the desktop before the race cameras come.
#pragma once

#include "platform/Behaviour.h"

class RaceFollowCamera : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  float distance = 7;
  float height = 2.8f;
  float followRate = 6;  // per second

  void LateUpdate() override;
};
