// TwoBoneIKConstraint: bends a root-mid-tip chain (thigh, shin, foot; upper
// arm, forearm, hand) so the tip reaches `target`, with the middle joint
// turned toward `hint` (a knee or elbow pointer). The tip also takes the
// target's rotation by targetRotationWeight. A target beyond reach stretches
// the chain straight toward it; bone lengths never change.
#pragma once

#include "platform/animation/RigConstraint.h"

namespace kick {

class TwoBoneIKConstraint : public RigConstraint {
 public:
  Handle<Transform> root;
  Handle<Transform> mid;
  Handle<Transform> tip;
  Handle<Transform> target;
  Handle<Transform> hint;  // optional
  float targetPositionWeight = 1;
  float targetRotationWeight = 1;
  float hintWeight = 1;

  void Evaluate(float rigWeight) override;
};

// The solver on its own, for tests and other rigs: turns root and mid (world
// rotations) so that tip reaches `goal`, the bend facing `hintPoint` when given.
void SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, Vector3 goal, const Vector3* hintPoint,
                    float hintWeight);

}  // namespace kick
