/*
 * Swings a fixed offset around the target by unscaled time, then turns the camera to face it.
 */
#include "racing/OrbitAroundCamera.h"

#include "platform/Time.h"

using namespace kick;

void OrbitAroundCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  x += Time::unscaledDeltaTime() * rotateSpeed;
  transform().position(t->position() + Quaternion::Euler(0, x, 0) * Vector3{0, height, -distance});
  transform().LookAt(t->position());
}
