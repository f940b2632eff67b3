// BikerRigReferences: the rider rig's constraints and the targets they
// follow, wired in the scene. A plain holder.
#pragma once

#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/MultiParentConstraint.h"
#include "platform/animation/MultiRotationConstraint.h"
#include "platform/animation/TwoBoneIKConstraint.h"

// Pairs each constraint of the rider's body with the transforms it works from; it has no methods
// and checks nothing, so users must handle unset handles.
class BikerRigReferences : public kick::Behaviour {
 public:
  kick::Handle<kick::MultiParentConstraint> hipRig;
  kick::Handle<kick::MultiRotationConstraint> spineRootRig, spineTipRig;
  // Each two-bone limb has both a target, which the hand or foot reaches for, and a hint, which
  // steers the knee or elbow.
  kick::Handle<kick::TwoBoneIKConstraint> RightLegRig, LeftLegRig, RightHandRig, LeftHandRig;
  kick::Handle<kick::MultiAimConstraint> headRig;
  kick::Handle<kick::Transform> hipTarget, spineRootTarget, spineTipTarget;
  kick::Handle<kick::Transform> rightLegTarget, rightLegHint, leftLegTarget, leftLegHint;
  kick::Handle<kick::Transform> rightHandTarget, rightHandHint, leftHandTarget, leftHandHint;
  kick::Handle<kick::Transform> headLookAtTarget;
};
