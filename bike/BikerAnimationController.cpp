/*
 * Blends a rider's rig targets toward pose objects picked by the bike's speed, ground contact and
 * direction. Start snaps the hip, spine and leg targets to the idle pose and records the rest
 * positions that later offsets are measured from. Update reads the bike first, derives the lean
 * offsets, then handles hip, spine, legs, hands and knees in turn. Its last step moves the reverse
 * leg poses themselves, so the leg targets chase the new foot positions on the next frame.
 */
#include "bike/BikerAnimationController.h"

#include <cmath>

#include "bike/RivoBikeController.h"
#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"

using namespace kick;

void BikerAnimationController::Start() {
  BikerAnimationTargets* t = targets.get();
  // The knee hints are recorded before the check for missing pose objects, because they belong to
  // the rig and don't depend on those objects.
  if (leftLegHint_rig) leftLegHint_InitalPos = leftLegHint_rig->localPosition();
  if (rightLegHint_rig) rightLegHint_InitalPos = rightLegHint_rig->localPosition();
  if (!t) return;
  if (hipTarget_rig && t->hipIdleTarget) {
    hipTarget_rig->localPosition(t->hipIdleTarget->localPosition());
    hipTarget_rig->localRotation(t->hipIdleTarget->localRotation());
  }
  if (t->spineIdleTarget) {
    if (spineRootTarget_rig) spineRootTarget_rig->localRotation(t->spineIdleTarget->localRotation());
    if (spineTipTarget_rig) spineTipTarget_rig->localRotation(t->spineIdleTarget->localRotation());
  }
  if (leftLegTarget_rig && t->leftlegIdleTarget) leftLegTarget_rig->localPosition(t->leftlegIdleTarget->localPosition());
  if (rightLegTarget_rig && t->rightlegIdleTarget)
    rightLegTarget_rig->localPosition(t->rightlegIdleTarget->localPosition());
  // Update overwrites these two poses while stepping the feet. Offsets are added to this saved
  // position; adding them to the current one would make the feet drift away.
  if (t->leftlegReverseTarget) leftlegReverseTargetInitialPos = t->leftlegReverseTarget->localPosition();
  if (t->rightlegReverseTarget) rightlegReverseTargetInitialPos = t->rightlegReverseTarget->localPosition();
}

// Needs more than 0.5 of backward speed, so a bike rocking around standstill doesn't flip the
// pose. A burnout never counts as reversing, whatever the speed says.
bool BikerAnimationController::IsReversing() const {
  RivoBikeController* bike = bikeController.get();
  return currentSpeed < -0.5f && !(bike && bike->isDoingBurnout());
}

// Covers a fraction of the remaining gap per frame, so the motion starts fast and eases in: at 60
// frames per second and speed 5 the fraction is about 0.083. PositionOffset is in the pose's local
// space, and RotationOffset is multiplied on the right, so it turns about the pose's own axes. If
// either transform is null, the target stays where it is.
void BikerAnimationController::TransitionToTarget(Transform* target, Transform* desiredTransform, Vector3 PositionOffset,
                                                  Vector3 RotationOffset) {
  if (!target || !desiredTransform) return;
  float k = Time::deltaTime() * transitionSpeed;
  target->position(Vector3::Lerp(target->position(), desiredTransform->TransformPoint(PositionOffset), Mathf::Clamp01(k)));
  target->rotation(Quaternion::Slerp(target->rotation(), desiredTransform->rotation() * Quaternion::Euler(RotationOffset), k));
}

void BikerAnimationController::Update() {
  RivoBikeController* bike = bikeController.get();
  BikerAnimationTargets* t = targets.get();
  if (!bike || !t) return;
  const float dt = Time::deltaTime();

  // 1. The bike.
  Vector3 v = bike->localBikeVelocity();
  // The size comes from the whole velocity and the sign from its forward part alone, so sliding
  // sideways counts as speed too: (3, 0, -4) gives -5.
  currentSpeed = v.Magnitude() * (v.z < 0 ? -1.0f : 1.0f);
  currentLeanAngle = bike->currentLeanAngle();
  const bool grounded = bike->bikeIsGrounded;
  const bool reversing = IsReversing();
  const bool reversePose = reversing && useReverseLegAnimation;

  // 2. Lean.
  leanLerp = Mathf::Lerp(leanLerp, bike->CurrentSteerInput() != 0 ? 1.0f : 0.0f, Mathf::Clamp01(leanSpeed * dt));
  float maxLean = bike->bikeSettings.maxLeanAngle;
  // Signed share of the full lean, taken as 0 when the bike has no lean limit, which avoids
  // dividing by zero.
  float q = maxLean != 0 ? currentLeanAngle / maxLean : 0.0f;
  // With the default offsets, a lean of 20 out of 40 gives q = 0.5: the hips shift by -0.1
  // sideways and -0.05 down, roll by up to 10 degrees, and the spine rolls by 5. The absolute
  // value makes the hips drop on either side. Only the hip roll is scaled by leanLerp, so it fades
  // out when steering stops.
  leanPosOffsetForHip = {-q * maxHipPosOffset, -std::fabs(q * maxHipPosOffset * 0.5f), 0};
  leanRotOffsetForHip = {0, 0, q * maxHipRotOffset * leanLerp};
  leanRotOffsetForSpine = {0, 0, q * maxSpineRotOffset};

  // 3. Hip.
  Transform* hipPose = nullptr;
  // The order decides the pose: being airborne beats any speed, and the higher threshold must be
  // tested before the lower one or it would never be reached. Reverse speeds are negative, so with
  // positive thresholds they fall through to the last two cases.
  if (!grounded) {
    hipPose = t->hipInAirTarget.get(), hipPose_ = "air";
  } else if (currentSpeed >= highSpeedThreshold) {
    hipPose = t->hipHighSpeedTarget.get(), hipPose_ = "high";
  } else if (currentSpeed >= normalSpeedThreshold) {
    hipPose = t->hipNormalSpeedTarget.get(), hipPose_ = "normal";
  } else if (reversePose) {
    hipPose = t->hipReverseTarget.get(), hipPose_ = "reverse";
  } else {
    hipPose = t->hipIdleTarget.get(), hipPose_ = "idle";
  }
  TransitionToTarget(hipTarget_rig.get(), hipPose, leanPosOffsetForHip, leanRotOffsetForHip);

  // 4. Spine: by speed, in the air too.
  Transform* spinePose = currentSpeed >= highSpeedThreshold     ? t->spineHighSpeedTarget.get()
                         : currentSpeed >= normalSpeedThreshold ? t->spineNormalSpeedTarget.get()
                         : reversePose                          ? t->spineReverseTarget.get()
                                                                : t->spineIdleTarget.get();
  TransitionToTarget(spineRootTarget_rig.get(), spinePose, Vector3::Zero(), leanRotOffsetForSpine);
  // The tip shares the root's pose but is pitched a further spineTipOffset degrees about x, which
  // bends the back between the two.
  TransitionToTarget(spineTipTarget_rig.get(), spinePose, Vector3::Zero(),
                     leanRotOffsetForSpine + Vector3{spineTipOffset, 0, 0});

  // 5. Legs.
  Transform *leftLeg, *rightLeg;
  // Feet leave the in-motion pose only when the bike is both slow and on the ground; a slow bike
  // in the air keeps them up.
  if (currentSpeed < normalSpeedThreshold && grounded) {
    leftLeg = reversePose ? t->leftlegReverseTarget.get() : t->leftlegIdleTarget.get();
    rightLeg = reversePose ? t->rightlegReverseTarget.get() : t->rightlegIdleTarget.get();
  } else {
    leftLeg = t->leftlegInMotionTarget.get();
    rightLeg = t->rightlegInMotionTarget.get();
  }
  TransitionToTarget(leftLegTarget_rig.get(), leftLeg, Vector3::Zero(), Vector3::Zero());
  TransitionToTarget(rightLegTarget_rig.get(), rightLeg, Vector3::Zero(), Vector3::Zero());

  // 6. Hands: straight onto the grips.
  Transform* leftHand = reversing ? t->leftHandReverseTarget.get() : t->leftHandTarget.get();
  // The hands test reversing rather than reversePose, so they change grip even when
  // useReverseLegAnimation is off.
  Transform* rightHand = reversing ? t->rightHandReverseTarget.get() : t->rightHandTarget.get();
  // No blending here: a hand easing toward its grip would trail behind the moving handlebar.
  if (leftHandTarget_rig && leftHand) leftHandTarget_rig->SetPositionAndRotation(leftHand->position(), leftHand->rotation());
  if (rightHandTarget_rig && rightHand)
    rightHandTarget_rig->SetPositionAndRotation(rightHand->position(), rightHand->rotation());

  // 7. Knees open outward whichever way the bike leans.
  float r = maxLean != 0 ? std::fabs(currentLeanAngle / maxLean) : 0.0f;
  // Grows with the square of the lean up to the full lean, so small leans barely move the knees:
  // half lean gives 0.2 * 0.5 * 0.5 = 0.05 and full lean 0.2. Past full lean it grows linearly.
  float s = maxKneeOffset * r * std::min(r, 1.0f);
  float k = Mathf::Clamp01(leanSpeed * dt);
  if (leftLegHint_rig)
    leftLegHint_rig->localPosition(Vector3::Lerp(leftLegHint_rig->localPosition(), leftLegHint_InitalPos + Vector3{-s, 0, 0}, k));
  if (rightLegHint_rig)
    rightLegHint_rig->localPosition(Vector3::Lerp(rightLegHint_rig->localPosition(), rightLegHint_InitalPos + Vector3{s, 0, 0}, k));

  // 8. The reverse steps run all the time, so a step is mid-stride when reversing starts.
  float a = Time::time() * reverseStepSpeed;
  // Cosine swings the foot forward and back while the clamped sine lifts it for half the cycle and
  // holds it at base height for the other half. The right foot runs the same path half a turn (PI)
  // later, so one foot is down while the other is raised. At step speed 5 a cycle takes about 1.26
  // seconds.
  if (t->leftlegReverseTarget)
    t->leftlegReverseTarget->localPosition(leftlegReverseTargetInitialPos +
                                           Vector3{0, reverseStepHeight * Mathf::Clamp01(std::sin(a)), reverseStepDistance * std::cos(a)});
  if (t->rightlegReverseTarget)
    t->rightlegReverseTarget->localPosition(
        rightlegReverseTargetInitialPos +
        Vector3{0, reverseStepHeight * Mathf::Clamp01(std::sin(a + Mathf::PI)), reverseStepDistance * std::cos(a + Mathf::PI)});
  HeadLookAt();
}

const kick::PropertyTable* BikerAnimationController::Properties() const {
  using F = kick::Fields<BikerAnimationController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikerAnimationController>({
      F::Field("speed", &BikerAnimationController::currentSpeed).Fixed(2),
      F::Field("lean", &BikerAnimationController::currentLeanAngle).Fixed(1),
      F::Field("pose", &BikerAnimationController::hipPose_),
      F::When(F::Show("", [](const BikerAnimationController&) { return std::string("reversing"); }),
              [](const BikerAnimationController& c) { return c.IsReversing(); }),
      F::Field("leanLerp", &BikerAnimationController::leanLerp).Fixed(2),
  });
  return &table;
}
