#include "racing/DriftPointController.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/Statistics.h"

using namespace kick;

void DriftPointController::Start() {
  stats = GetComponent<Statistics>();
  rigid = GetComponent<Rigidbody>();
  driftMultiplier = 1;
  lastMultiply = multiplyRate;
  countedLastDrift = true;
}

// Scored on the fixed step, as the bike's slide is read: the points a drift
// earns do not depend on the frame rate.
void DriftPointController::FixedUpdate() {
  RaceManager* race = RaceManager::instance.get();
  Rigidbody* body = rigid.get();
  if (!race || !race->raceStarted || !body) return;
  Statistics* s = stats.get();
  if (s && (s->finishedRace || s->knockedOut)) {
    FinishDrift();
    return;
  }
  if (race->_raceState != RaceManager::RaceState::Racing) return;
  float dt = Time::fixedDeltaTime();
  float mph = body->velocity().Magnitude() * 2.237f;
  if (drifting && mph > minDriftSpeed && !(s && s->goingWrongway)) {
    countedLastDrift = false;
    currentDriftPoints += pointsPerSecond * dt;
    currentDriftTime += dt;
    driftSuccessCounter = 0;
    if (driftMultiplier < maxMultiply && currentDriftTime > lastMultiply) {
      ++driftMultiplier;
      lastMultiply += multiplyRate;
    }
  } else if (!countedLastDrift) {
    // The slide must stay broken for driftSuccessTime before it is scored:
    // a short straightening between two slides keeps the drift going.
    driftSuccessCounter += dt;
    if (driftSuccessCounter >= driftSuccessTime) CountDrift();
  }
}

void DriftPointController::FinishDrift() {
  // Points still unscored at the finish are scored once more.
  if (countedFinalDrift) return;
  countedFinalDrift = true;
  CountDrift();
}

void DriftPointController::CountDrift() {
  if (currentDriftPoints > 0) {
    longestDrift = std::max(longestDrift, currentDriftTime);
    float scored = currentDriftPoints * float(driftMultiplier);
    if (currentDriftPoints > bestDrift) bestDrift = scored;
    totalDriftPoints += float(driftMultiplier) * std::floor(currentDriftPoints);
    if (RaceUI* ui = RaceUI::instance.get()) ui->ShowDriftRaceInfo("+ " + FormatN0(scored), Color::Green());
    Log::Info("Drift " + FormatN0(scored) + " points, total " + FormatN0(totalDriftPoints));
  }
  countedLastDrift = true;
  driftSuccessCounter = 0;
  ResetDrift();
}

void DriftPointController::ResetDrift() {
  currentDriftPoints = 0;
  currentDriftTime = 0;
  driftMultiplier = 1;
  lastMultiply = multiplyRate;
}

void DriftPointController::OnCollisionEnter(const Collision& collision) {
  // A knock during a drift fails it (at most once a second).
  if (currentDriftPoints <= 0 || collision.relativeVelocity.Magnitude() < 5) return;
  if (Time::time() - lastcrash < 1) return;
  lastcrash = Time::time();
  if (RaceUI* ui = RaceUI::instance.get()) ui->ShowDriftRaceInfo("Drift Failed!", Color::Red());
  Log::Info("Drift Failed!");
  countedLastDrift = true;
  ResetDrift();
}

std::string DriftPointController::Describe() const {
  return "totalDriftPoints=" + FormatFixed(totalDriftPoints, 0) + " currentDriftPoints=" + FormatFixed(currentDriftPoints, 0) +
         " driftMultiplier=" + std::to_string(driftMultiplier) + " drifting=" + (drifting ? "true" : "false");
}
