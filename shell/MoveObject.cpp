/*
 * Moves an object back and forth in fixed steps, alternating between travelling and resting. Start
 * records the home end, and FixedUpdate flips the direction only when a rest runs out.
 */
#include "shell/MoveObject.h"

#include "platform/Format.h"
#include "platform/Time.h"

using namespace kick;

void MoveObject::Start() { originalPosition = transform().localPosition(); }

void MoveObject::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  if (isStaying) {
    stayTimer -= dt;
    if (stayTimer <= 0) {
      isStaying = false;
      movingToTarget = !movingToTarget;
    }
    return;
  }
  Vector3 goal = movingToTarget ? targetPosition : originalPosition;
  Vector3 p = Vector3::MoveTowards(transform().localPosition(), goal, speed * dt);
  transform().localPosition(p);
  // Within 0.1 units counts as arrived, so the object may rest slightly short of the goal, and the
  // next leg starts from that spot.
  if (Vector3::Distance(p, goal) < 0.1f) {
    isStaying = true;
    stayTimer = stayDuration;
  }
}

std::string MoveObject::Describe() const {
  Vector3 p = transform().localPosition();
  return std::string(isStaying ? "staying" : (movingToTarget ? "to-target" : "to-start")) + " pos=(" +
         FormatFixed(p.x, 2) + ", " + FormatFixed(p.y, 2) + ", " + FormatFixed(p.z, 2) + ")";
}
