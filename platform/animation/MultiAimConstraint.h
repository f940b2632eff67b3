// MultiAimConstraint: turns the constrained object so its `aimAxis` (local)
// points at the weighted sources, keeping its `upAxis` toward world up; the
// turn away from the animated pose is limited to [minLimit, maxLimit] degrees.
#pragma once

#include "platform/animation/RigConstraint.h"

namespace kick {

class MultiAimConstraint : public RigConstraint {
 public:
  Handle<Transform> constrainedObject;
  std::vector<WeightedTransform> sourceObjects;
  Vector3 aimAxis{0, 0, 1};
  Vector3 upAxis{0, 1, 0};
  float minLimit = -180;
  float maxLimit = 180;

  void Evaluate(float rigWeight) override;
};

}  // namespace kick
