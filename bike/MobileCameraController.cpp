/*
 * Keeps wanted angles and a wanted distance, and eases the camera's real pose toward them.
 * Touches, the idle turn and UpdateCameraTransition change the wanted values; the rest of
 * LateUpdate turns them into a position behind the target and pulls it in at an obstacle. The drag
 * panel's isDragged gates the touches, while isTouching gates only the idle turn.
 */
#include "bike/MobileCameraController.h"

#include "bike/Custom_Drag.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"

using namespace kick;

void MobileCameraController::Start() {
  targetDistance = distance;
  currentRotationQuaternion = targetRotationQuaternion = Quaternion::Euler(currentRotation);
}

bool MobileCameraController::Dragging() const { return Drag_panel && Drag_panel->isDragged; }

void MobileCameraController::LateUpdate() {
  float dt = Time::deltaTime();
  if (Input::touchCount() == 1 && Dragging()) {
    // The drag panel alone says when the turn pauses and resumes: clearing
    // `isTouching` here would let the camera turn again 0.6 s after the finger
    // stops instead of 9 s after the drag ends.
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Moved) {
      currentRotation.y += t.deltaPosition.x * dragSpeed;
      targetRotation = currentRotation;
      smoothTimer = 0;
    }
  } else if (Input::touchCount() == 2 && Dragging()) {
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    float now = (a.position - b.position).Magnitude();
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
      // A finger that has just landed only sets the reference, so the zoom does not jump by the
      // difference from an earlier pinch.
      pinchDistance_ = now;
    } else if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
      // Spreading the fingers by 50 pixels at 0.02 brings the wanted distance from 7 to 6.
      targetDistance = Mathf::Clamp(targetDistance - (now - pinchDistance_) * zoomSpeed, minDistance, maxDistance);
      pinchDistance_ = now;
    }
  }
  distance = Mathf::SmoothDamp(distance, targetDistance, zoomVelocity_, zoomSmoothTime, INFINITY, dt);
  if (!isTouching) {
    smoothTimer += dt;
    if (smoothTimer >= rotationSmoothTime) {
      targetRotation.y += 10 * dt;
      // Kept in step because a drag copies currentRotation over targetRotation; otherwise the next
      // touch would undo the idle turn.
      currentRotation.y = targetRotation.y;
    }
  }
  if (!target || isTransitioning) return;
  targetRotationQuaternion = Quaternion::Euler(targetRotation.x, targetRotation.y, 0);
  // A frame of 0.02 s with a smooth time of 0.6 s covers a thirtieth of the remaining turn. A
  // smooth time of zero would divide by zero, so it takes the whole turn.
  currentRotationQuaternion = Quaternion::Slerp(currentRotationQuaternion, targetRotationQuaternion,
                                                rotationSmoothTime > 0 ? dt / rotationSmoothTime : 1);
  targetPosition = target->transform().position();
  Vector3 desired = targetPosition - (currentRotationQuaternion * Vector3::Forward()) * distance;
  RaycastHit hit;
  // The cast runs from the target outwards, so it finds the obstacle nearest the target.
  // `distance` is left alone, and the camera moves back out once the way is clear.
  if (collisionMask.value != 0 && Physics::Linecast(targetPosition, desired, hit, collisionMask)) desired = hit.point;
  transform().position(desired);
  transform().LookAt(targetPosition);
  currentRotationQuaternion = transform().rotation();
}

void MobileCameraController::UpdateCameraTransition(float x, float y, float d) {
  // Drops a transition still waiting, so just one coroutine is left to clear isTransitioning.
  StopAllCoroutines();
  if (Drag_panel) Drag_panel->isDragged = false;
  currentRotation = Vector3{x, y, 0};
  targetRotation = currentRotation;
  targetDistance = d;
  StartCoroutine(Transition());
}

Routine MobileCameraController::Transition() {
  isTransitioning = true;
  co_await NextFrame();
  isTransitioning = false;
  if (Drag_panel) Drag_panel->isDragged = true;
}

const kick::PropertyTable* MobileCameraController::Properties() const {
  using F = kick::Fields<MobileCameraController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<MobileCameraController>({
      F::Field("distance", &MobileCameraController::distance).Fixed(3),
      F::Field("targetDistance", &MobileCameraController::targetDistance).Fixed(3),
      F::Show("yaw", [](const MobileCameraController& c) { return c.targetRotation.y; }).Fixed(2),
      F::Field("isTouching", &MobileCameraController::isTouching),
  });
  return &table;
}
