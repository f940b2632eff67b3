/*
 * Follows the target, or the tagged player if none is set, at an offset turned by yaw alone, and
 * faces backwards, so the target's pitch and roll do not tilt the view.
 */
#include "racing/RearViewMirror.h"

#include <cmath>

#include "platform/Mathf.h"

using namespace kick;

void RearViewMirror::LateUpdate() {
  if (!target)
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
  Transform* t = target.get();
  if (!t) return;
  Vector3 f = t->forward();
  float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  Quaternion heading = Quaternion::Euler(0, yaw, 0);
  transform().position(t->position() + heading * offset);
  transform().rotation(Quaternion::Euler(lookDown, yaw + 180, 0));
}
