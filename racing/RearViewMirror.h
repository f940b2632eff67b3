// RearViewMirror: the mirror camera rides on the player's bike, above and a
// little ahead of the rider, looking back down the road.
#pragma once

#include "platform/Behaviour.h"

class RearViewMirror : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  kick::Vector3 offset{0, 1.6f, 0.4f};
  float lookDown = 6;  // degrees

  void LateUpdate() override;
};
