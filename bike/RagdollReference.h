// RagdollReference: a ragdoll's body parts, wired in its template. A plain holder.
#pragma once

#include "platform/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class RagdollReference : public kick::Behaviour {
 public:
  kick::Handle<kick::Rigidbody> hips, leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot,
      chest, leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand, head;
};
