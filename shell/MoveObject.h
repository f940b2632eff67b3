// MoveObject: shuttles its object between its start position and
// targetPosition (local positions) at `speed`, resting stayDuration at each end.
#pragma once

#include "platform/Behaviour.h"

class MoveObject : public kick::Behaviour {
 public:
  kick::Vector3 targetPosition;
  float speed = 2;
  float stayDuration = 2;
  kick::Vector3 originalPosition;
  bool movingToTarget = true;
  float stayTimer = 0;
  bool isStaying = false;

  const kick::PropertyTable* Properties() const override;

 protected:
  void Start() override;
  void FixedUpdate() override;
};
