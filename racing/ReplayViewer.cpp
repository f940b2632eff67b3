/*
 * Shows a saved replay in a scene of its own. Prepare, called before that scene is loaded, checks
 * the file and leaves the recording in Pending, a static that outlives the scene change. Start
 * takes it from there and runs Show, which loads the track alongside, builds one bike per racer
 * and hands both to a ReplayManager to play. Update then copies that manager's progress to the
 * bar.
 */
#include "racing/ReplayViewer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "racing/CameraManager.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceRules.h"
#include "racing/ReplayArchive.h"
#include "racing/ReplayManager.h"
#include "racing/Statistics.h"

using namespace kick;

std::optional<ReplayRecording>& ReplayViewer::Pending() {
  static std::optional<ReplayRecording> pending;
  return pending;
}

// Starts out empty, and Prepare turns down every recording until the track names have been put in.
std::vector<std::string>& ReplayViewer::TrackScenes() {
  static std::vector<std::string> scenes;
  return scenes;
}

std::string ReplayViewer::Prepare(const std::filesystem::path& file) {
  std::string error;
  auto rec = ReadReplayFile(file, error);
  if (!rec) return error;
  if (rec->racers.empty() || rec->racers[0].vehicleState.size() < 2) return "holds no recorded race";
  // The name comes from the file and will be loaded as a scene, so it must be a listed track as
  // well as an existing scene.
  const auto& tracks = TrackScenes();
  if (std::find(tracks.begin(), tracks.end(), rec->trackScene) == tracks.end() ||
      !SceneManager::Exists(rec->trackScene))
    return "recorded on a track this game does not have (" + rec->trackScene + ")";
  bool knownType = false;
  for (const RaceRules& r : RaceRules::All()) knownType = knownType || rec->raceType == r.name;
  if (!knownType) return "of a race type this game does not have (" + rec->raceType + ")";
  if (std::string why = CheckRecordedValues(*rec); !why.empty()) return why;
  Pending() = std::move(rec);
  return {};
}

void ReplayViewer::Start() {
  if (!Pending()) {
    Log::Error("No replay to show");
    if (Text* t = titleText.get()) t->text("No replay to show");
    return;
  }
  ReplayRecording rec = std::move(*Pending());
  // Moving the recording out leaves the optional still engaged, so without this reset a later
  // Start would find an emptied recording.
  Pending().reset();
  StartCoroutine(Show(std::move(rec)));
}

// Takes the recording by value because the coroutine runs on after Start has returned; a reference
// to Start's local would dangle.
Routine ReplayViewer::Show(ReplayRecording rec) {
  auto op = SceneManager::LoadSceneAsync(rec.trackScene, LoadSceneMode::Additive);
  // The wait looks through a plain pointer: `op` itself lives on in this frame.
  AsyncOperation* load = op.get();
  co_await WaitUntil([load] { return load->isDone() || load->failed(); });
  if (op->failed()) {
    Log::Error("Replay track " + rec.trackScene + " could not be loaded");
    co_return;
  }
  SceneManager::SetActiveScene(SceneManager::GetSceneByName(rec.trackScene));
  // The recording's first racer is the player; the others ride the AI bikes.
  std::vector<Transform*> bikes;
  for (size_t i = 0; i < rec.racers.size(); ++i) {
    // The AI bikes repeat in fours: racers 1 to 4 get AIBike_1 to AIBike_4, and racer 5 gets
    // AIBike_1 again.
    std::string templ = i == 0 ? "PlayerVehicles/Sportbike_1" : "AIVehicles/AIBike_" + std::to_string(1 + (i - 1) % 4);
    // Either way this is a temporary copy, which the const reference keeps alive for this pass of
    // the loop. A racer without frames starts at the default pose.
    const VehicleState& first = rec.racers[i].vehicleState.empty() ? VehicleState{} : rec.racers[i].vehicleState[0];
    GameObject* bike = nullptr;
    {
      BuildScope scope;
      bike = Instantiate(Templates::Find(templ), first.Position, first.Rotation);
      if (!bike) continue;
      bike->tag(i == 0 ? "Player" : "Untagged");
      bike->name(rec.racers[i].racerName.empty() ? "Racer " + std::to_string(i + 1) : rec.racers[i].racerName);
    }
    for (auto* c : bike->GetComponents<PlayerControl>()) c->enabled(false);
    for (auto* c : bike->GetComponents<OpponentControl>()) c->enabled(false);
    for (auto* c : bike->GetComponents<Statistics>()) Destroy(c);
    for (auto* c : bike->GetComponents<ProgressTracker>()) Destroy(c);
    // ApplyFrame does this too, but only from the first playback step; until then a dynamic bike
    // could fall or be pushed off its starting pose.
    if (auto* body = bike->GetComponent<Rigidbody>()) body->isKinematic(true);
    bikes.push_back(&bike->transform());
  }
  ReplayManager* replay = GetComponent<ReplayManager>();
  if (!replay) replay = gameObject().AddComponent<ReplayManager>();
  replay->saveReplayFiles = false;
  replay->UseRecording(rec, bikes);
  if (CameraManager* cams = CameraManager::instance.get()) cams->ActivateCinematicCamera();
  // Must follow UseRecording, which sets the state to NONE.
  replay->replayState = ReplayState::Playing;
  playing_ = true;
  std::string title = rec.trackScene + " - " + rec.raceType;
  if (Text* t = titleText.get()) t->text("REPLAY  " + title);
  Log::Info("Replay of " + title + " playing: " + std::to_string(bikes.size()) + " racers, " +
            std::to_string(replay->TotalFrames) + " steps");
}

void ReplayViewer::Update() {
  if (!playing_) return;
  if (Image* bar = progressBar.get())
    if (ReplayManager* replay = ReplayManager::instance.get()) bar->fillAmount(replay->ReplayPercent);
}

void ReplayViewer::Exit() {
  // The replay may be left while paused, and the menu must not start with a time scale of 0.
  Time::timeScale(1);
  SceneManager::LoadScene(menuScene);
}

std::string ReplayViewer::Describe() const { return std::string("playing=") + (playing_ ? "true" : "false"); }
