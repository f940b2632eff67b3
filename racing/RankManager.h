// RankManager: the standings. Every frame it orders the racers still in the
// race (those who finished first, by their finishing time; the rest by race
// completion, or by speed-trap totals in a speed-trap race); twice a second
// it hands out their rank numbers, and at once when a racer crosses the line.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class ProgressTracker;

struct Ranker {
  kick::Handle<kick::GameObject> racer;
  float raceCompletion = 0;
  float speedRecord = 0;
  bool finished = false;
  float finishTime = 0;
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
  // Orders the standings and hands out the ranks now, for a decision taken at
  // the line (a finish, a lap knock-out).
  void RefreshStandings();

  const kick::PropertyTable* Properties() const override;

 private:
  // Racers knocked out, in the order they went: the standings list them
  // after the racers still in, the last to go first.
  std::vector<kick::Handle<kick::GameObject>> knockedOut_;
};
