// BikerAnimationController: poses the rider of the arcade bike. Every frame
// it moves the rig's targets toward pose objects on the bike (idle, normal
// speed, high speed, in the air, walking the bike backwards), adds offsets
// from the bike's lean, splays the knees in corners and, when reversing,
// steps the feet along a circle. The rig's constraints then pull the bones
// onto the targets after LateUpdate.
#pragma once

#include "bike/BikerAnimationTargets.h"
#include "platform/Behaviour.h"

class RivoBikeController;

class BikerAnimationController : public kick::Behaviour {
 public:
  kick::Handle<RivoBikeController> bikeController;
  kick::Handle<BikerAnimationTargets> targets;  // the pose objects

  float maxHipPosOffset = 0.2f;
  float maxHipRotOffset = 20;
  float maxSpineRotOffset = 10;
  float maxKneeOffset = 0.2f;
  float spineTipOffset = 10;
  float normalSpeedThreshold = 1;
  float highSpeedThreshold = 10;
  float leanSpeed = 20;
  float transitionSpeed = 5;
  bool useReverseLegAnimation = true;
  float reverseStepHeight = 0.25f;
  float reverseStepDistance = 0.5f;
  float reverseStepSpeed = 5;

  // Rig targets.
  kick::Handle<kick::Transform> hipTarget_rig, spineRootTarget_rig, spineTipTarget_rig;
  kick::Handle<kick::Transform> rightLegTarget_rig, rightLegHint_rig, leftLegTarget_rig, leftLegHint_rig;
  kick::Handle<kick::Transform> rightHandTarget_rig, leftHandTarget_rig, headLookAtTarget_rig;

  // Working state.
  float currentSpeed = 0;
  float currentLeanAngle = 0;
  kick::Vector3 leanPosOffsetForHip, leanRotOffsetForHip, leanRotOffsetForSpine;
  kick::Vector3 leftLegHint_InitalPos, rightLegHint_InitalPos;
  kick::Vector3 leftlegReverseTargetInitialPos, rightlegReverseTargetInitialPos;
  float leanLerp = 0;

  void TransitionToTarget(kick::Transform* target, kick::Transform* desiredTransform, kick::Vector3 PositionOffset,
                          kick::Vector3 RotationOffset);
  // Which pose applies now (tests and the dump read it).
  bool IsReversing() const;
  const kick::PropertyTable* Properties() const override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void HeadLookAt() {}  // the head keeps its aim target; nothing moves it
  std::string hipPose_ = "idle";
};
