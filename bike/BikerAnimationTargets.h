// BikerAnimationTargets: the rider's pose objects, placed on the bike model
// in the scene. A plain holder; BikerAnimationController moves the rig's
// targets toward them.
#pragma once

#include "platform/Behaviour.h"

class BikerAnimationTargets : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget,
      hipReverseTarget;
  kick::Handle<kick::Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
  kick::Handle<kick::Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
  kick::Handle<kick::Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
  kick::Handle<kick::Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;
};
