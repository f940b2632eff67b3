// WaypointArrow: on the player's bike. It turns the scene's "WaypointArrow"
// object smoothly toward the next route node to pass, yaw only, while the
// race runs; otherwise the arrow is hidden.
#pragma once

#include "platform/Behaviour.h"

class Statistics;

class WaypointArrow : public kick::Behaviour {
 public:
  kick::Handle<Statistics> _stats;
  kick::Handle<kick::Transform> waypointArrow;
  float rotateSpeed = 2;
  bool show = true;

  void Start() override;
  void Update() override;
};
