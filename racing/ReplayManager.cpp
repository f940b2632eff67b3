/*
 * Captures each racer's pose, motion, inputs and chassis lean once per fixed step, and later puts
 * bikes back on those frames. GetRacersAndStartRecording fills the racer list; StopRecording sets
 * TotalFrames, without which ViewReplay does nothing. FixedUpdate runs Record or Playback
 * according to replayState, and both work on the same per-racer frame lists, with CurrentFrame as
 * the playback index. For a recording from disk, UseRecording replaces the recording steps, and
 * its caller then sets the state to Playing.
 */
#include "racing/ReplayManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "racing/CameraManager.h"
#include "racing/Motorbike_Controller.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/ReplayArchive.h"
#include "racing/ReplayViewer.h"
#include "racing/Skidmark.h"
#include "racing/Statistics.h"

using namespace kick;

Handle<ReplayManager> ReplayManager::instance;

void ReplayManager::Awake() { instance = this; }

// Without a Rigidbody or a controller, the fields they would fill keep VehicleState's defaults.
// Handbrake is recorded as 0, and ApplyFrame does not read it back.
VehicleState ReplayManager::Capture(Transform& racer, const Motorbike_Controller* bike) {
  VehicleState s;
  s.Position = racer.position();
  s.Rotation = racer.rotation();
  if (auto* body = racer.GetComponent<Rigidbody>()) {
    s.Velocity = body->velocity();
    s.AngularVelocity = body->angularVelocity();
  }
  if (bike) {
    s.Throttle = bike->motorInput;
    s.Brake = bike->brakeInput;
    s.Steer = bike->steerInput;
  }
  s.Handbrake = 0;
  return s;
}

// A replayed bike is kinematic at every speed: the physics step then leaves
// it exactly on the recorded pose, where a dynamic body would be pulled off it
// by gravity, its springs and the other replayed bikes.
void ReplayManager::ApplyFrame(Transform& racer, Motorbike_Controller* bike, const VehicleState& state, bool normal) {
  Rigidbody* body = racer.GetComponent<Rigidbody>();
  if (body) {
    body->isKinematic(true);
    // At normal speed the body is moved to the pose as part of the physics step. At other speeds
    // frames are skipped or run backwards, so the racer is set straight onto it.
    if (normal) {
      body->MovePosition(state.Position);
      body->MoveRotation(state.Rotation);
    } else {
      racer.SetPositionAndRotation(state.Position, state.Rotation);
    }
    body->velocity(state.Velocity);
    body->angularVelocity(state.AngularVelocity);
  } else {
    racer.SetPositionAndRotation(state.Position, state.Rotation);
  }
  if (bike) {
    bike->motorInput = state.Throttle;
    bike->brakeInput = state.Brake;
    bike->steerInput = state.Steer;
  }
}

// Each entry is replaced whole, so no frames of an earlier recording stay in front of the new
// ones.
void ReplayManager::GetRacersAndStartRecording(const std::vector<Statistics*>& allRacers) {
  racers.resize(allRacers.size());
  for (size_t i = 0; i < allRacers.size(); ++i) {
    Racer& r = racers[i];
    r = Racer{};
    r.racer = &allRacers[i]->transform();
    r.motorbikeController = allRacers[i]->GetComponent<Motorbike_Controller>();
    if (Motorbike_Controller* bike = r.motorbikeController.get())
      if (bike->chassis) r.motorbikeChassis = &bike->chassis->transform();
  }
  racerCount_ = static_cast<int>(allRacers.size());
  Random::State st = Random::GetState();
  // s0 fills the upper 32 bits and s1 the lower: 1 and 2 give 4294967298. The cast must come
  // before the shift, or the upper half would be lost.
  seed_ = (std::uint64_t(st.s0) << 32) | st.s1;
  replayState = ReplayState::Recording;
}

void ReplayManager::StopRecording() {
  // A repeated call ends here, so one recording is written to disk at most once.
  if (replayState != ReplayState::Recording) return;
  replayState = ReplayState::NONE;
  TotalFrames = racers.empty() ? 0 : static_cast<int>(racers[0].vehicleState.size());
  if (saveReplayFiles && TotalFrames > 0) {
    std::string error;
    savedReplayFile = SaveRaceReplay(ToRecording(), error);
    if (savedReplayFile.empty()) Log::Warning("Replay not saved: " + error);
    else Log::Info("Replay saved: " + savedReplayFile.filename().string());
  }
}

void ReplayManager::FixedUpdate() {
  if (replayState == ReplayState::Recording) Record();
  else if (replayState == ReplayState::Playing) Playback();
}

void ReplayManager::Record() {
  for (Racer& r : racers) {
    Transform* t = r.racer.get();
    if (!t) {
      // A racer gone from the scene keeps its last pose, so frames stay in step.
      if (!r.vehicleState.empty()) r.vehicleState.push_back(r.vehicleState.back());
      if (!r.motorbikeChassisState.empty()) r.motorbikeChassisState.push_back(r.motorbikeChassisState.back());
      continue;
    }
    r.vehicleState.push_back(Capture(*t, r.motorbikeController.get()));
    // Lean is added only while the chassis exists, so this list can end up shorter than the pose
    // list; Playback and ToRecording both check for that.
    if (Transform* c = r.motorbikeChassis.get()) r.motorbikeChassisState.push_back({c->localRotation()});
  }
}

void ReplayManager::Playback() {
  CurrentFrame += PlaybackSpeed;
  // From frame 3 at speed -2 the index becomes 1, the speed returns to 1 and the next step shows
  // frame 2. From frame 3 at -5 it would be -2, so it is raised to 0 before it is used as an
  // index.
  if (CurrentFrame <= 2) {
    // Near the start (and where a reversed replay ends) it goes on forwards.
    if (CurrentFrame < 0) CurrentFrame = 0;
    if (PlaybackSpeed != 1) AdjustPlaybackSpeed(1);
  }
  int frames = racers.empty() ? 0 : static_cast<int>(racers[0].vehicleState.size());
  // With 500 frames, reaching index 499 restarts the replay and poses nobody on that step. An
  // empty recording also lands here, so nothing is indexed.
  if (CurrentFrame >= frames - 1) {
    RestartReplay();
  } else {
    bool normal = PlaybackSpeed == 1;
    for (Racer& r : racers) {
      Transform* t = r.racer.get();
      if (!t || CurrentFrame >= static_cast<int>(r.vehicleState.size())) continue;
      ApplyFrame(*t, r.motorbikeController.get(), r.vehicleState[size_t(CurrentFrame)], normal);
      if (Transform* c = r.motorbikeChassis.get(); c && CurrentFrame < static_cast<int>(r.motorbikeChassisState.size()))
        c->localRotation(r.motorbikeChassisState[size_t(CurrentFrame)].chassisRot);
    }
  }
  ReplayPercent = TotalFrames > 0 ? static_cast<float>(CurrentFrame) / static_cast<float>(TotalFrames) : 0;
}

void ReplayManager::ViewReplay() {
  if (TotalFrames <= 0) return;
  if (CameraManager* cams = CameraManager::instance.get()) cams->ActivateCinematicCamera();
  RaceManager* race = RaceManager::instance.get();
  if (race) {
    for (Racer& r : racers)
      if (Transform* t = r.racer.get()) race->DisableRacerInput(&t->gameObject());
    race->SwitchRaceState(RaceManager::RaceState::Replay);
  }
  replayState = ReplayState::Playing;
  // Only a replay at its start clears the skid marks; one taken up again at frame 200 keeps them.
  if (CurrentFrame < 3) ResetRaceValues();
  Log::Info("Replay playing");
}

void ReplayManager::ExitReplay() {
  if (RaceManager* race = RaceManager::instance.get()) race->SwitchRaceState(RaceManager::RaceState::Complete);
  // Asking for 1 gives normal speed whatever the speed was, since both outcomes of the toggle are
  // 1, and it also lifts a pause.
  AdjustPlaybackSpeed(1);
}

// A toggle that does not remember the speed: from 4 it goes to 0, and the next call gives 1.
void ReplayManager::PauseReplay() {
  if (PlaybackSpeed != 0) {
    PlaybackSpeed = 0;
    Time::timeScale(0);
  } else {
    PlaybackSpeed = 1;
    Time::timeScale(1);
  }
}

// Asking for the current speed again cancels it: 2 at normal speed gives 2, and a second 2 gives
// 1. Choosing a speed also ends a pause, which had set the time scale to 0.
void ReplayManager::AdjustPlaybackSpeed(int s) {
  PlaybackSpeed = PlaybackSpeed == s ? 1 : s;
  if (Time::timeScale() < 1) Time::timeScale(1);
}

void ReplayManager::RestartReplay() {
  if (RaceUI* ui = RaceUI::instance.get()) ui->ScreenFadeOut(0.3f);
  ResetRaceValues();
  CurrentFrame = 0;
}

// The race's skid marks would lie under the replay's own.
void ReplayManager::ResetRaceValues() {
  for (Skidmark* marks : FindObjectsOfType<Skidmark>()) marks->ClearSkidmarks();
}

void ReplayManager::WatchSavedReplay() {
  if (savedReplayFile.empty()) {
    Log::Warning("No saved replay of this race");
    return;
  }
  // The file is read and checked before the scene is left, so one that cannot be played leaves the
  // player where they are.
  std::string error = ReplayViewer::Prepare(savedReplayFile);
  if (!error.empty()) {
    Log::Error("Replay " + savedReplayFile.filename().string() + " cannot be played: " + error);
    return;
  }
  // A paused replay would otherwise carry its time scale of 0 into the viewer scene.
  Time::timeScale(1);
  SceneManager::LoadScene("ReplayViewer");
}

ReplayRecording ReplayManager::ToRecording() const {
  ReplayRecording rec;
  rec.trackScene = SceneManager::GetActiveScene().name;
  if (RaceManager* race = RaceManager::instance.get()) rec.raceType = RaceTypeName(race->_raceType);
  rec.seed = seed_;
  rec.fixedDeltaTime = Time::fixedDeltaTime();
  // The player first: a viewer in a later run knows whom to follow.
  std::vector<const Racer*> order;
  for (const Racer& r : racers)
    if (r.racer && r.racer->gameObject().CompareTag("Player")) order.push_back(&r);
  // A racer gone from the scene cannot match the tag, so it falls into this second pass: its
  // frames are kept and its name stays empty.
  for (const Racer& r : racers)
    if (!(r.racer && r.racer->gameObject().CompareTag("Player"))) order.push_back(&r);
  for (const Racer* rp : order) {
    const Racer& r = *rp;
    ReplayRacer out;
    if (Transform* t = r.racer.get()) {
      if (auto* s = t->GetComponent<Statistics>()) out.racerName = s->racerDetails.racerName;
      else out.racerName = t->gameObject().name();
    }
    out.vehicleState = r.vehicleState;
    // Lean is stored complete or not at all, since ReplayRacer holds either none or one per pose.
    if (r.motorbikeChassisState.size() == r.vehicleState.size()) out.motorbikeChassisState = r.motorbikeChassisState;
    rec.racers.push_back(std::move(out));
  }
  return rec;
}

// Pairs racers and bikes by index up to the shorter list: 8 racers and 6 bikes give 6 entries. The
// bikes must not be null.
void ReplayManager::UseRecording(const ReplayRecording& recording, const std::vector<Transform*>& bikes) {
  racers.clear();
  for (size_t i = 0; i < recording.racers.size() && i < bikes.size(); ++i) {
    Racer r;
    r.racer = bikes[i];
    r.motorbikeController = bikes[i]->GetComponent<Motorbike_Controller>();
    if (Motorbike_Controller* bike = r.motorbikeController.get())
      if (bike->chassis) r.motorbikeChassis = &bike->chassis->transform();
    r.vehicleState = recording.racers[i].vehicleState;
    r.motorbikeChassisState = recording.racers[i].motorbikeChassisState;
    racers.push_back(std::move(r));
  }
  racerCount_ = static_cast<int>(racers.size());
  seed_ = recording.seed;
  TotalFrames = racers.empty() ? 0 : static_cast<int>(racers[0].vehicleState.size());
  CurrentFrame = 0;
  PlaybackSpeed = 1;
  replayState = ReplayState::NONE;
}

const kick::PropertyTable* ReplayManager::Properties() const {
  using F = kick::Fields<ReplayManager>;
  // Built on the first call and shared by all managers. The state names follow the enum's values 0
  // to 2 and must change with them.
  static const kick::PropertyTable table = kick::PropertyTable::Of<ReplayManager>({
      F::Field("replayState", &ReplayManager::replayState).Names({"Recording", "Playing", "NONE"}),
      F::Show("racers", [](const ReplayManager& c) { return c.racers.size(); }),
      F::Show("recorded", [](const ReplayManager& c) { return c.racers.empty() ? size_t(0) : c.racers[0].vehicleState.size(); }),
      F::Field("TotalFrames", &ReplayManager::TotalFrames),
      F::Field("CurrentFrame", &ReplayManager::CurrentFrame),
      F::Field("PlaybackSpeed", &ReplayManager::PlaybackSpeed),
      F::Field("ReplayPercent", &ReplayManager::ReplayPercent).Cut(4),
  });
  return &table;
}
