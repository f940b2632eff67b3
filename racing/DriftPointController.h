// DriftPointController: scores the player's drifts in a drift race. The bike
// says when its rear wheel slides (`drifting`); a drift above minDriftSpeed
// earns points by the second, times a multiplier that grows with the drift.
// A drift counts once it has lasted driftSuccessTime; a crash loses the drift
// in progress.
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
  float lastMultiply = 0;
  float totalDriftPoints = 0;
  float currentDriftPoints = 0;
  float currentDriftTime = 0;
  float bestDrift = 0;
  float longestDrift = 0;
  float driftSuccessCounter = 0;
  float lastcrash = 0;
  bool countedLastDrift = false;
  bool countedFinalDrift = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const kick::Collision& collision) override;

  std::string Describe() const override;

 private:
  void CountDrift();
};
