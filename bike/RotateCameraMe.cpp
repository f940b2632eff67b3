/*
 * Each frame reads the target's position afresh and turns the camera about the vertical line
 * through it, so distance and height to a still target hold; without a target the camera stays
 * put.
 */
#include "bike/RotateCameraMe.h"

#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Time.h"

using namespace kick;

void RotateCameraMe::Update() {
  if (!target) return;
  Vector3 centre = target->transform().position();
  float dt = Time::deltaTime();
  if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
    isAutoRotating = false;
    transform().RotateAround(centre, Vector3::Up(), Input::GetAxis("Mouse X") * rotationSpeed * dt);
  } else {
    isAutoRotating = true;
    // The default 20 gives a full turn in 18 seconds.
    transform().RotateAround(centre, Vector3::Up(), autoRotationSpeed * dt);
  }
}

std::string RotateCameraMe::Describe() const {
  return "yaw=" + FormatFixed(transform().eulerAngles().y, 2) + " isAutoRotating=" + (isAutoRotating ? "true" : "false");
}
