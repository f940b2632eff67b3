// Statistics: one racer's part in the race. It registers the route nodes the
// racer passes, counts laps, runs the lap and race timers, scores checkpoints
// and speed traps, notices riding the wrong way, puts a fallen racer back on
// the route and finishes the racer. The race rules that hang on a single
// racer's progress live here: finishing by laps, the lap knock-out, the
// checkpoint time-out and the timed drift finish.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "racing/Checkpoint.h"

namespace kick {
class Rigidbody;
}
class ProgressTracker;
class Motorbike_Controller;

struct RacerDetails {
  std::string racerName;
  std::string vehicleName;
};

class Statistics : public kick::Behaviour {
 public:
  RacerDetails racerDetails;
  int rank = 0;
  int lap = 1;
  int checkpoint = 0;
  std::string currentLapTime;
  std::string prevLapTime;
  std::string totalRaceTime;
  std::string bestLapTime;
  float lapTimeCounter = 0;
  float totalTimeCounter = 0;
  float prevLapCounter = 0;
  float bestLapCounter = 0;
  float registerDistance = 10;
  float reviveTimer = 0;
  float wrongwayTimer = 0;
  kick::Handle<kick::Transform> lastPassedNode;
  kick::Handle<kick::Transform> target;
  int currentNodeNumber = 0;
  std::vector<kick::Handle<kick::Transform>> path;
  std::vector<bool> passednodes;
  std::vector<kick::Handle<kick::Transform>> checkpoints;
  std::vector<bool> passedcheckpoints;
  bool finishedRace = false;
  bool knockedOut = false;
  bool goingWrongway = false;
  bool passedAllNodes = false;
  bool infiniteLaps = false;
  float speedRecord = 0;

  // The race time at which the racer finished: the standings order finished
  // racers by it.
  float finishTime = 0;
  // Seconds with both wheels off the road (outside the barriers).
  float offRoadTimer = 0;
  // Counted by the race for the campaign figures: respawns of this racer.
  int respawnCount = 0;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(kick::Collider& other) override;

  void FinishRace();
  void NewLap();
  void RegisterCheckpoint(CheckpointType type, float timeAdd);
  void AIMode();
  void PlayerMode();

  bool IsPlayer() const;
  std::string Describe() const override;

 private:
  void CheckForBestTime();
  // The lap's own stopwatch: a count-down race's lap timer holds the time
  // left, not the time the lap took.
  float lapClock_ = 0;
  kick::Handle<kick::Rigidbody> body_;
  kick::Handle<ProgressTracker> tracker_;
  kick::Handle<Motorbike_Controller> bike_;
  bool OffTheRoad();
  enum class GhostCase { FirstLap, NewBest, SlowerLap };
  void GhostVehicleLogic(GhostCase which);
};
