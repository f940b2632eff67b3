/*
 * Scores slides while the race runs. Update gathers time and points for the drift in progress,
 * CountDrift banks them into the totals and clears the run, and a collision clears the run without
 * banking it.
 */
#include "racing/DriftPointController.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

void DriftPointController::Start() {
  stats = GetComponent<Statistics>();
  rigid = GetComponent<Rigidbody>();
}

void DriftPointController::Update() {
  RaceManager* race = RaceManager::instance.get();
  Rigidbody* body = rigid.get();
  if (!race || !race->raceStarted || !body) return;
  Statistics* s = stats.get();
  // Finishing or being knocked out banks the open drift once, then scoring stops for this racer.
  if (s && (s->finishedRace || s->knockedOut)) {
    if (!countedFinalDrift) {
      countedFinalDrift = true;
      CountDrift();
    }
    return;
  }
  float dt = Time::deltaTime();
  // Metres per second to miles per hour: 20 becomes 44.74.
  float mph = body->velocity().Magnitude() * 2.237f;
  if (drifting && mph >= minDriftSpeed) {
    currentDriftTime += dt;
    countedLastDrift = false;
    // Drift time since the last raise decides, so the multiplier climbs by at most one per frame
    // and stops at maxMultiply.
    if (currentDriftTime - lastMultiply >= multiplyRate && driftMultiplier < maxMultiply) {
      ++driftMultiplier;
      lastMultiply = currentDriftTime;
    }
    // At 50 mph, a 0.02 s frame and multiplier 2, this adds 50 * 0.02 * 10 * 2 = 20 points.
    currentDriftPoints += mph * dt * 10 * float(driftMultiplier);
    // Sliding again restarts the half-second grace period; dropping below minDriftSpeed uses it up
    // just as straightening does.
    driftSuccessCounter = 0;
  } else if (currentDriftTime > 0) {
    // A short straightening between two slides keeps the drift going.
    driftSuccessCounter += dt;
    if (driftSuccessCounter >= 0.5f) CountDrift();
  }
}

// A drift shorter than driftSuccessTime earns nothing, but the run is cleared either way so the
// next one starts from zero at multiplier 1.
void DriftPointController::CountDrift() {
  if (currentDriftTime >= driftSuccessTime && !countedLastDrift) {
    totalDriftPoints += currentDriftPoints;
    bestDrift = std::max(bestDrift, currentDriftPoints);
    longestDrift = std::max(longestDrift, currentDriftTime);
    Log::Info("Drift " + FormatN0(currentDriftPoints) + " points, total " + FormatN0(totalDriftPoints));
  }
  countedLastDrift = true;
  currentDriftPoints = 0;
  currentDriftTime = 0;
  driftMultiplier = 1;
  lastMultiply = 0;
  driftSuccessCounter = 0;
}

void DriftPointController::OnCollisionEnter(const Collision&) {
  // A crash loses the drift in progress.
  lastcrash = Time::time();
  currentDriftPoints = 0;
  currentDriftTime = 0;
  driftMultiplier = 1;
  lastMultiply = 0;
}

std::string DriftPointController::Describe() const {
  return "totalDriftPoints=" + FormatFixed(totalDriftPoints, 0) + " currentDriftPoints=" + FormatFixed(currentDriftPoints, 0) +
         " driftMultiplier=" + std::to_string(driftMultiplier) + " drifting=" + (drifting ? "true" : "false");
}
