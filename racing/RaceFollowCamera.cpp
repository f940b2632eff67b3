/*
 * Trails the target from behind and above, easing towards that spot on each LateUpdate.
 */
#include "racing/RaceFollowCamera.h"

#include "platform/Mathf.h"
#include "platform/Time.h"

using namespace kick;

void RaceFollowCamera::LateUpdate() {
  if (!target)
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
  Transform* t = target.get();
  if (!t) return;
  Vector3 flat = t->forward();
  flat.y = 0;
  // Looking straight up or down leaves no flat direction, so a fixed one stands in.
  flat = flat.SqrMagnitude() > 0 ? flat.Normalized() : Vector3::Forward();
  Vector3 wanted = t->position() - flat * distance + Vector3{0, height, 0};
  // At 60 frames a second k is 6 / 60 = 0.1; the clamp stops a long frame overshooting.
  float k = Mathf::Clamp01(followRate * Time::deltaTime());
  transform().position(Vector3::Lerp(transform().position(), wanted, k));
  transform().LookAt(t->position() + Vector3{0, 1, 0});
}
