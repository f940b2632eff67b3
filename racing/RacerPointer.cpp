/*
 * Holds the arrow at a height worked out once in Start, so the target's later climbs and drops do
 * not move it vertically.
 */
#include "racing/RacerPointer.h"

#include <cmath>

#include "platform/Mathf.h"

using namespace kick;

void RacerPointer::Start() {
  if (Transform* t = target.get()) wantedHeight = t->position().y + height;
}

void RacerPointer::Update() {
  Transform* t = target.get();
  if (!t) return;
  Vector3 p = t->position();
  Vector3 f = t->forward();
  transform().position({p.x, wantedHeight, p.z});
  transform().rotation(Quaternion::Euler(0, std::atan2(f.x, f.z) * Mathf::Rad2Deg, 0));
}
