// RankManager: the standings. Every frame it orders the racers still in the
// race (by race completion, or by speed-trap totals in a speed-trap race);
// twice a second it hands out their rank numbers.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class ProgressTracker;

struct Ranker {
  kick::Handle<kick::GameObject> racer;
  float raceCompletion = 0;
  float speedRecord = 0;
};

class RankManager : public kick::Behaviour {
 public:
  static kick::Handle<RankManager> instance;

  std::vector<Ranker> racerRanks = std::vector<Ranker>(100);
  std::vector<kick::Handle<ProgressTracker>> racerStats;
  int totalRacers = 0;
  int currentRacers = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void RefreshRacerCount();
  void SetRanks();

  std::string Describe() const override;
};
