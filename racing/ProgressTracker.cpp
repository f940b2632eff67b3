#include "racing/ProgressTracker.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

void ProgressTracker::Awake() {
  target = &GameObject::Create("pt")->transform();
  circuit = FindObjectOfType<WaypointCircuit>();
  _statistics = GetComponent<Statistics>();
  if (_statistics) _statistics->target = target;
  lastPosition = transform().position();
}

void ProgressTracker::Start() {
  if (target) target->gameObject().name(gameObject().name() + " Progress Tracker");
}

// On the fixed step, with the bike's own (not its drawn) pose: the target
// the rider steers at and the progress the places come from are the same at
// any frame rate.
void ProgressTracker::FixedUpdate() {
  RaceManager* race = RaceManager::instance.get();
  if (!race || !circuit || !target) return;
  float dt = Time::fixedDeltaTime();
  Vector3 position = transform().position();
  if (dt > 0) speed = speed + ((lastPosition - position).Magnitude() / dt - speed) * Mathf::Min(dt, 1.0f);
  target->position(circuit->GetRoutePoint(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed).position);
  Vector3 heading = circuit->GetRoutePoint(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction;
  if (heading.SqrMagnitude() > 0) target->rotation(Quaternion::LookRotation(heading));
  progressPoint = circuit->GetRoutePoint(progressDistance);
  Vector3 delta = progressPoint.position - position;
  float d = Vector3::Dot(delta, progressPoint.direction);
  if (d < 0) progressDistance += delta.Magnitude() * 0.5f;
  if (d > 5) progressDistance -= delta.Magnitude() * 0.5f;
  lastPosition = position;

  Statistics* stats = _statistics.get();
  if (stats && stats->finishedRace) {
    raceCompletion = 100;
  } else if (!stats || !stats->knockedOut) {
    float length = circuit->Length();
    double c = length > 0 ? double(progressDistance) / (double(length) * race->totalLaps) * 100.0 : 0.0;
    raceCompletion = static_cast<float>(Mathf::RoundToDecimals(c, 2));
  }
}

void ProgressTracker::OnDestroy() {
  // A timed destroy holds a safe handle: when a scene unload takes the
  // racer and its target in the same pass, the target's own teardown wins
  // and nothing is destroyed twice. (A plain deferred destroy keeps a raw
  // pointer that the unload would leave dangling.)
  if (target) Destroy(&target->gameObject(), 0.0001f);
}

std::string ProgressTracker::Describe() const {
  return "progressDistance=" + FormatFixed(progressDistance, 2) + " raceCompletion=" + FormatFixed(raceCompletion, 2) +
         " speed=" + FormatFixed(speed, 2);
}
