// RearViewMirror: the mirror camera rides on the player's bike, just behind
// and above the rider, looking back down the road.
#pragma once

#include "platform/Behaviour.h"

class RearViewMirror : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  kick::Vector3 offset{0, 1.5f, -1.4f};  // just behind the rider, so the mirror shows the road, not the rider
  float lookDown = 4;  // degrees

  void LateUpdate() override;
};
