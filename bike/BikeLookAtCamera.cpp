/*
 * Takes the yaw from the flattened direction to the camera; each early return leaves the last
 * rotation standing.
 */
#include "bike/BikeLookAtCamera.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Mathf.h"

using namespace kick;

void BikeLookAtCamera::Update() {
  if (!isVisible || !cameraTransform) return;
  Vector3 to = cameraTransform->transform().position() - transform().position();
  if (to.Magnitude() > lookRange) return;
  // Flattened only after the range check, so height counts towards the distance.
  to.y = 0;
  if (to.Magnitude() < 1e-5f) return;
  float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
  transform().rotation(Quaternion::Euler(0, yaw, 0));
}

std::string BikeLookAtCamera::Describe() const {
  return "yaw=" + FormatFixed(transform().eulerAngles().y, 2) + " isVisible=" + (isVisible ? "true" : "false");
}
