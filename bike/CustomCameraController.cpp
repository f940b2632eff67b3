/*
 * Places a camera on a circle around a target from a yaw angle, a distance and a height. Update
 * takes the zoom, advances the angle by automatic turning or by leftover drag speed, and calls
 * Place. The drag handlers don't move the camera themselves: they change the angle and speed that
 * the next Update uses.
 */
#include "bike/CustomCameraController.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"

using namespace kick;

void CustomCameraController::Start() {
  // Both angles start from the yaw set in the scene, so the orbit begins on that side of the
  // target.
  currentYAngle = targetYAngle = transform().eulerAngles().y;
  if (!target) {
    Log::Error("CustomCameraController: Target not set!");
    enabled(false);
    return;
  }
  Place();
}

void CustomCameraController::Update() {
  float dt = Time::deltaTime();
  // Scrolling up brings the camera nearer: one notch of 1 takes the default distance from 5 to
  // 4.5.
  if (float scroll = Input::mouseScrollDelta().y; scroll != 0)
    distanceFromTarget = Mathf::Clamp(distanceFromTarget - scroll * zoomStep, minDistance, maxDistance);
  if (isAutoRotating) {
    targetYAngle += autoRotationSpeed * dt;
  } else if (std::fabs(dragVelocity) > 0.01f) {
    targetYAngle += dragVelocity * dt;
    // This decay approaches 0 without quite reaching it, so the 0.01 cut-off above is what ends
    // the glide.
    dragVelocity = Mathf::Lerp(dragVelocity, 0, Mathf::Clamp01(inertiaDecay * dt));
  }
  currentYAngle = targetYAngle;
  Place();
}

void CustomCameraController::Place() {
  if (!target) return;
  Vector3 centre = target->transform().position();
  Vector3 offset = Quaternion::Euler(0, currentYAngle, 0) * Vector3{0, 0, -distanceFromTarget};
  transform().position(centre + offset + Vector3{0, height, 0});
  // Aims at 0.4 of the camera's height, 0.48 above the target's origin by default, so the view
  // tilts slightly down.
  transform().LookAt(centre + Vector3{0, height * 0.4f, 0});
}

void CustomCameraController::OnScreenTouched() {
  if (hasFirstTouchHappened) return;
  hasFirstTouchHappened = true;
  isAutoRotating = false;
}

void CustomCameraController::OnBeginDrag() {
  isAutoRotating = false;
  dragVelocity = 0;
  smoothedDrag = 0;
  smoothVelocity_ = 0;
  // A resume still pending from the previous drag would otherwise start the automatic turning in
  // the middle of this one.
  CancelInvoke("ResumeAutoRotation");
}

void CustomCameraController::OnDrag(float deltaX) {
  // The floor keeps the division below finite when no time has passed, as during a pause.
  float dt = std::max(Time::deltaTime(), 1e-4f);
  smoothedDrag = Mathf::SmoothDamp(smoothedDrag, Mathf::Clamp(deltaX, -maxDragSpeed, maxDragSpeed), smoothVelocity_,
                                   dragSmoothTime, INFINITY, dt);
  targetYAngle += smoothedDrag * dragSensitivity;
  dragVelocity = smoothedDrag * dragSensitivity / dt;
}

void CustomCameraController::OnEndDrag() {
  // Cancelling first leaves a single pending resume, timed from the latest release.
  CancelInvoke("ResumeAutoRotation");
  Invoke("ResumeAutoRotation", autoResumeDelay, [this] {
    isAutoRotating = true;
    dragVelocity = 0;
  });
}

const kick::PropertyTable* CustomCameraController::Properties() const {
  using F = kick::Fields<CustomCameraController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<CustomCameraController>({
      F::Field("currentYAngle", &CustomCameraController::currentYAngle),
      F::Field("isAutoRotating", &CustomCameraController::isAutoRotating),
      F::Field("distance", &CustomCameraController::distanceFromTarget),
  });
  return &table;
}
