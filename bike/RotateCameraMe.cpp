/*
 * Turns its own transform around the target's position once per frame, from the horizontal mouse
 * axis while mouse button 0 or a touch is down and at a fixed rate otherwise. isAutoRotating
 * records which of the two applied.
 */
#include "bike/RotateCameraMe.h"

#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Properties.h"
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
    // At the default 20 degrees per second, a 0.02 s frame turns 0.4 degrees.
    transform().RotateAround(centre, Vector3::Up(), autoRotationSpeed * dt);
  }
}

const kick::PropertyTable* RotateCameraMe::Properties() const {
  using F = kick::Fields<RotateCameraMe>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<RotateCameraMe>({
      F::Show("yaw", [](const RotateCameraMe& c) { return c.transform().eulerAngles().y; }).Fixed(2),
      F::Field("isAutoRotating", &RotateCameraMe::isAutoRotating),
  });
  return &table;
}
