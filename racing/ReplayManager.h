// ReplayManager: records every racer once per physics step from "GO!" until
// the player finishes or is knocked out, and afterwards plays the whole race
// back, looping, at normal, faster, reversed or paused speed while the
// cinematic camera watches. A finished race's recording is also written to
// the data folder, so it can be watched again in a later run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "racing/ReplayFile.h"
#include "racing/VehicleState.h"

class Statistics;
class Motorbike_Controller;

enum class ReplayState { Recording = 0, Playing = 1, NONE = 2 };

struct Racer {
  kick::Handle<kick::Transform> racer;
  std::vector<VehicleState> vehicleState;
  kick::Handle<Motorbike_Controller> motorbikeController;
  kick::Handle<kick::Transform> motorbikeChassis;
  std::vector<MotorbikeChassisState> motorbikeChassisState;
};

class ReplayManager : public kick::Behaviour {
 public:
  static kick::Handle<ReplayManager> instance;

  ReplayState replayState = ReplayState::NONE;
  std::vector<Racer> racers = std::vector<Racer>(100);
  int CurrentFrame = 0;
  int TotalFrames = 0;
  float ReplayPercent = 0;
  int PlaybackSpeed = 1;

  // Beyond the race itself: where finished races are kept ("" = not kept).
  bool saveReplayFiles = true;
  std::filesystem::path savedReplayFile;  // the last file written, if any

  void Awake() override;
  void FixedUpdate() override;

  void GetRacersAndStartRecording(const std::vector<Statistics*>& allRacers);
  void StopRecording();
  void ViewReplay();
  void ExitReplay();
  void PauseReplay();
  void AdjustPlaybackSpeed(int s);
  void RestartReplay();
  void ResetRaceValues();
  // Leaves the race for the replay viewer with the file this race wrote.
  void WatchSavedReplay();

  // The recording as the replay file holds it; and the other way: bikes to
  // drive (one per recorded racer, in order) take the recorded frames.
  ReplayRecording ToRecording() const;
  void UseRecording(const ReplayRecording& recording, const std::vector<kick::Transform*>& bikes);

  const kick::PropertyTable* Properties() const override;

  // Puts a bike on a recorded frame: the replay and the ghost both use it.
  static void ApplyFrame(kick::Transform& racer, Motorbike_Controller* bike, const VehicleState& state, bool normal);
  static VehicleState Capture(kick::Transform& racer, const Motorbike_Controller* bike);

 private:
  void Record();
  void Playback();
  int racerCount_ = 0;
  std::uint64_t seed_ = 0;
};
