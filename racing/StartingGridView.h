// StartingGridView: the starting-grid camera's shot, from ahead of the grid
// and above it, looking back along the lined-up bikes.
#pragma once

#include "platform/Behaviour.h"

class StartingGridView : public kick::Behaviour {
 public:
  float distanceAhead = 14;
  float height = 5;

  void LateUpdate() override;
};
