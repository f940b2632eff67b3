/*
 * Alternates between moving and resting on the fixed step: arrival starts the stay timer, and its
 * expiry turns the direction round. Start records the return point, so it has to run before the
 * first step.
 */
#include "shell/MoveObject.h"

#include "platform/Format.h"
#include "platform/Properties.h"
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
  // At speed 2 and a 0.02 s step this moves 0.04 units, without overshooting the goal.
  Vector3 p = Vector3::MoveTowards(transform().localPosition(), goal, speed * dt);
  transform().localPosition(p);
  // Arrival is within 0.1 units, so the object can rest slightly short of the goal.
  if (Vector3::Distance(p, goal) < 0.1f) {
    isStaying = true;
    stayTimer = stayDuration;
  }
}

const kick::PropertyTable* MoveObject::Properties() const {
  using F = kick::Fields<MoveObject>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<MoveObject>({
      // Which way it goes, as a bare word.
      F::Show("", [](const MoveObject& c) { return std::string(c.isStaying ? "staying" : c.movingToTarget ? "to-target" : "to-start"); }),
      F::Show("pos", [](const MoveObject& c) { return c.transform().localPosition(); }).BracketSpaced(2),
  });
  return &table;
}
