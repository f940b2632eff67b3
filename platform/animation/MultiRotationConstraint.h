// MultiRotationConstraint: the constrained object takes the weighted
// rotation of its sources (world space), followed by `offset` (Euler degrees).
#pragma once

#include "platform/Quaternion.h"
#include "platform/animation/RigConstraint.h"

namespace kick {

class MultiRotationConstraint : public RigConstraint {
 public:
  Handle<Transform> constrainedObject;
  std::vector<WeightedTransform> sourceObjects;
  Vector3 offset;

  void Evaluate(float rigWeight) override;
};

// The weighted blend of the sources' world rotations (first source first).
Quaternion BlendRotations(const std::vector<WeightedTransform>& sources, bool& any);
Vector3 BlendPositions(const std::vector<WeightedTransform>& sources, bool& any);

}  // namespace kick
