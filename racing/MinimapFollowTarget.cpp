/*
 * Moves the camera after the frame's updates, finding the player by tag when no target is set.
 */
#include "racing/MinimapFollowTarget.h"

#include <cmath>

#include "platform/Mathf.h"

using namespace kick;

void MinimapFollowTarget::LateUpdate() {
  if (!target)
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
  Transform* t = target.get();
  if (!t) return;
  if (followRotation) {
    Vector3 f = t->forward();
    Vector3 e = transform().eulerAngles();
    // Takes only the heading: a forward of (1, 0, 0) gives 90 degrees, and the camera's own pitch
    // and roll stay.
    transform().eulerAngles({e.x, std::atan2(f.x, f.z) * Mathf::Rad2Deg, e.z});
  }
  if (followPosition) {
    Vector3 p = t->position();
    transform().position({p.x, height, p.z});
  }
}
