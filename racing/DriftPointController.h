// DriftPointController: scores the player's drifts in a drift race. The bike
// says when its rear wheel slides (`drifting`, the hand brake makes it
// slide); a drift above minDriftSpeed earns 500 points a second, and its
// multiplier grows by one every multiplyRate seconds of it. Once the sliding
// has stopped for driftSuccessTime the drift is scored ("+ N"); a knock
// during a drift fails it ("Drift Failed!").
#pragma once

#include "platform/Behaviour.h"

class Statistics;
namespace kick {
class Rigidbody;
}

class DriftPointController : public kick::Behaviour {
 public:
  kick::Handle<Statistics> stats;
  kick::Handle<kick::Rigidbody> rigid;
  bool drifting = false;
  float minDriftSpeed = 10;  // miles per hour
  float driftSuccessTime = 3;
  float multiplyRate = 5;
  int maxMultiply = 10;
  int driftMultiplier = 1;
  float lastMultiply = 5;
  float totalDriftPoints = 0;
  float currentDriftPoints = 0;
  float currentDriftTime = 0;
  float bestDrift = 0;
  float longestDrift = 0;
  float driftSuccessCounter = 0;
  float lastcrash = 0;
  bool countedLastDrift = true;
  bool countedFinalDrift = false;
  float pointsPerSecond = 500;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const kick::Collision& collision) override;

  // Scores the drift in progress at the racer's finish, before its medal is
  // decided (once).
  void FinishDrift();
  std::string Describe() const override;

 private:
  void CountDrift();
  void ResetDrift();
};
