// MinimapFollowTarget: keeps the minimap camera high above the player's bike,
// turned with it when asked.
#pragma once

#include "platform/Behaviour.h"

class MinimapFollowTarget : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  float height = 100;
  bool followPosition = true;
  bool followRotation = false;

  void LateUpdate() override;
};
