// MultiParentConstraint: the constrained object moves and turns as if it were
// a child of the weighted sources. With maintainOffset the offset it had to
// the sources when first evaluated is kept.
#pragma once

#include "platform/Quaternion.h"
#include "platform/animation/RigConstraint.h"

namespace kick {

class MultiParentConstraint : public RigConstraint {
 public:
  Handle<Transform> constrainedObject;
  std::vector<WeightedTransform> sourceObjects;
  bool maintainOffset = false;

  void Evaluate(float rigWeight) override;

 private:
  bool offsetTaken_ = false;
  Vector3 offsetPosition_;     // in the first source's space
  Quaternion offsetRotation_;  // relative to the first source
};

}  // namespace kick
