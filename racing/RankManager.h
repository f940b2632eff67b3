// RankManager: the standings. Every fixed step it orders the racers still in
// the race (those who finished first, by their finishing time; the rest by
// race completion, or by speed-trap totals in a speed-trap race); twice a
// second of game time it hands out their rank numbers, and at once when a
// racer crosses the line. All on the fixed step, so the places (and the
// knock-outs decided by them) are the same at any frame rate.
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
  void FixedUpdate() override;

  void RefreshRacerCount();
  // Orders the standings (without handing out the rank numbers).
  void OrderStandings();
  void SetRanks();
  // Orders the standings and hands out the ranks now, for a decision taken at
  // the line (a finish, a lap knock-out).
  void RefreshStandings();

  std::string Describe() const override;

 private:
  // Racers knocked out, in the order they went: the standings list them
  // after the racers still in, the last to go first.
  std::vector<kick::Handle<kick::GameObject>> knockedOut_;
  float clock_ = 0;          // game seconds since the first fixed step
  float nextHandOut_ = 0.1f;  // when the rank numbers are next handed out
};
