/*
 * Runs a race from the grid to the results. Start fits the settings to the race type, turns the
 * route nodes, spawns the racers and then shows the grid or begins the countdown. phases_ times
 * the countdown and the finish and reaches back through the hooks made in PhaseHooks. StartRace
 * frees the bikes and raises raceStarted, which respawns and the elimination clock wait for. The
 * finishedRace and knockedOut flags in Statistics and the order kept by RankManager are shared
 * state: knock-outs, the ghost and the replay change the flags, and the status line counts them.
 */
#include "racing/RaceManager.h"

#include "shell/GameSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "racing/DataLoader.h"
#include "racing/CameraManager.h"
#include "racing/DriftPointController.h"
#include "racing/GhostVehicle.h"
#include "racing/Motorbike_Controller.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"
#include "racing/RaceTransforms.h"
#include "racing/RaceUI.h"
#include "racing/RacingTrack_Manager.h"
#include "racing/RacerName.h"
#include "racing/RacerPointer.h"
#include "racing/RankManager.h"
#include "racing/ReplayManager.h"
#include "racing/SoundManager.h"
#include "racing/Statistics.h"
#include "racing/TimeTrialConfig.h"
#include "shell/PlayerData.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

Handle<RaceManager> RaceManager::instance;

namespace {

RaceUI* UI() { return RaceUI::instance.get(); }

}  // namespace

const char* RaceManager::RaceStateName(RaceState state) {
  switch (state) {
    case RaceState::StartingGrid: return "StartingGrid";
    case RaceState::Racing: return "Racing";
    case RaceState::Paused: return "Paused";
    case RaceState::Complete: return "Complete";
    case RaceState::KnockedOut: return "KnockedOut";
    case RaceState::Replay: return "Replay";
  }
  // A value with no case above reads as StartingGrid.
  return "StartingGrid";
}

void RaceManager::Awake() {
  // Set before the preferences load, so code reached from the loader already finds the manager. A
  // later manager's Awake replaces an earlier one.
  instance = this;
  if (loadRacePreferences) {
    if (auto* loader = FindObjectOfType<DataLoader>()) loader->LoadRacePreferences(*this);
    else Log::Warning("Add a DataLoader component to your scene to load race preferences!");
  }
}

void RaceManager::Start() {
  // The track's containers replace those set on the manager. This must come before the route and
  // the spawning below, which read them.
  if (RacingTrack_Manager* track = RacingTrack_Manager::instance.get()) {
    pathContainer = track->pathContainer;
    spawnpointContainer = track->spawnpointContainer;
    checkpointContainer = track->checkpointContainer;
  }
  ConfigureRaceType();
  ConfigureRouteNodes();
  SpawnRacers();
}

const RaceRules& RaceManager::rules() const { return RaceRules::Of(_raceType); }

// Order matters: the racer count is raised to the type's minimum before the laps are derived from
// it, and riding alone is applied after that. SpawnRacers limits the counts again to what the
// track offers.
void RaceManager::ConfigureRaceType() {
  const RaceRules& r = rules();
  if (r.fewestRacers > 0 && totalRacers < r.fewestRacers) totalRacers = r.fewestRacers;
  // One rider goes out per lap until one is left, so 6 racers need 5 laps.
  if (r.lapPerKnockOut) totalLaps = totalRacers - 1;
  if (r.ridesAlone) totalRacers = 1;
  if (!r.showsStartingGrid) showStartingGrid = false;
  if (!r.recordsReplay) enableReplay = false;
  // A rolling start skips the countdown, and with it the hook that starts BeforeCountdown music.
  // Moved to AfterCountdown, the music is started by StartRace instead.
  if (r.rollingStart)
    if (SoundManager* sound = SoundManager::instance.get(); sound && sound->musicStart == MusicStart::BeforeCountdown)
      sound->musicStart = MusicStart::AfterCountdown;
  // The first knock-out comes a full period after the start, as the counter doesn't run before
  // then.
  if (r.knockOut == RaceRules::KnockOut::LastEachPeriod) eliminationCounter = eliminationTime;
  switch (r.clock) {
    case RaceRules::Clock::AsSet: break;
    case RaceRules::Clock::Up: timerType = TimerType::CountUp; break;
    case RaceRules::Clock::Down: timerType = TimerType::CountDown; break;
    case RaceRules::Clock::DownWhenTimeLimited: timerType = timeLimit ? TimerType::CountDown : TimerType::CountUp; break;
  }
}

void RaceManager::ConfigureRouteNodes() {
  auto nodes = Descendants(pathContainer.get());
  // Turns each node towards the next, the last one towards the first: with 4 nodes, node 3 faces
  // node 0. RespawnRacer copies a node's rotation, so a rider put back on one of these faces along
  // the route. An empty route skips the loop, and with it the division by zero.
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->LookAt(nodes[(i + 1) % nodes.size()]->position());
}

// First fits the counts to the spawn points and the opponent list, then fills the slots in order,
// and last sets up names, pointers and difficulty, which needs the clones to be in the scene.
void RaceManager::SpawnRacers() {
  if (!playerCar) {
    Log::Error("Please add a player vehicle!");
    return;
  }
  spawnpoints.clear();
  for (Transform* t : Descendants(spawnpointContainer.get())) spawnpoints.push_back(t);
  int spawnCount = static_cast<int>(spawnpoints.size());
  // 8 racers on 6 spawn points become 6. The player's rank is limited next, against this reduced
  // count, so a rank of 8 becomes 6 as well.
  if (spawnCount < totalRacers) totalRacers = spawnCount;
  else totalRacers = std::max(totalRacers, 1);
  if (totalRacers < playerStartRank) playerStartRank = totalRacers;
  else playerStartRank = std::max(playerStartRank, 1);
  totalLaps = std::clamp(totalLaps, 1, 1000);
  if (_playerSpawnPosition == PlayerSpawnPosition::Randomized)
    playerStartRank = totalRacers > 1 ? Random::Range(1, totalRacers) : 1;
  // Three bikes for five rivals would run out if each were used once, so they are drawn at random
  // with repeats.
  if (static_cast<int>(opponentCars.size()) < totalRacers - 1) {
    _aiSpawnType = AISpawnType::Randomized;
    allowDuplicateRacers = true;
  }
  if (totalRacers < 1) {
    Log::Error("Please add spawn points to the track!");
    return;
  }

  for (int i = 0; i < totalRacers; ++i) {
    Transform* slot = spawnpoints[size_t(i)].get();
    // Ranks count from 1 and slots from 0: rank 3 is slot 2.
    if (i != playerStartRank - 1) {
      // Without opponent bikes the slot stays empty, but the loop must go on to reach the
      // player's.
      if (opponentCars.empty()) continue;
      size_t k = 0;
      if (_aiSpawnType == AISpawnType::Randomized) k = size_t(Random::Range(0, static_cast<int>(opponentCars.size())));
      Instantiate(opponentCars[k], slot->position(), slot->rotation());
      // In Order mode k is 0 each time, so removing the used entry is what moves on to the next
      // bike. Otherwise the removal prevents repeats. It shortens the manager's own list.
      if (_aiSpawnType == AISpawnType::Order || !allowDuplicateRacers) opponentCars.erase(opponentCars.begin() + long(k));
      continue;
    }
    const RaceRules& r = rules();
    // A rolling start begins at its own point when the track has one, else on the grid slot.
    Transform* at = r.rollingStart && timeTrialStartPoint ? timeTrialStartPoint.get() : slot;
    GameObject* bike = nullptr;
    {
      BuildScope scope;
      bike = Instantiate(playerCar, at->position(), at->rotation());
      if (bike && r.rollingStart) {
        bike->AddComponent<TimeTrialConfig>();
        // CreateGhostVehicle needs this component on the racer and returns without making a ghost
        // when it is absent.
        if (enableGhostVehicle) bike->AddComponent<GhostVehicle>();
      }
      // A bike that already carries the controller keeps it, so drift points aren't scored twice.
      if (bike && r.scoresDrift && !bike->GetComponent<DriftPointController>())
        bike->AddComponent<DriftPointController>();
    }
  }

  // Recounts once the clones exist, and before the standings are drawn from the count.
  if (RankManager* ranks = RankManager::instance.get()) ranks->RefreshRacerCount();
  if (RaceUI* ui = UI()) ui->RefreshInRaceStandings();
  SetRacerPreferences();
  Log::Info("Race set: " + std::string(RaceTypeName(_raceType)) + ", " + std::to_string(totalRacers) + " racers, " +
            std::to_string(totalLaps) + " laps, player on grid slot " + std::to_string(playerStartRank));
  if (showStartingGrid) {
    // On this path the countdown isn't started here; it must be started once the grid view is
    // done.
    if (CameraManager* cams = CameraManager::instance.get()) cams->ActivateStartingGridCamera();
  } else {
    StartCoroutine(Countdown(countdownDelay));
  }
}

// Goes over the Statistics in the scene, so it must follow the spawning. The player gets a name
// and a pointer and skips the rest; the others also get a name label and the AI difficulty.
void RaceManager::SetRacerPreferences() {
  auto racers = FindObjectsOfType<Statistics>();
  if (opponentNamesList.empty()) LoadRacerNames();
  int unnamed = 0;
  for (Statistics* racer : racers) {
    std::string name = racer->gameObject().name();
    // Instantiated objects carry "(Clone)", seven characters, after the template's name:
    // "Bike(Clone)" becomes "Bike".
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    racer->gameObject().name(name);
    if (racer->IsPlayer()) {
      if (assignPlayerName) racer->racerDetails.racerName = playerName;
      if (showRacerPointers && playerPointer)
        if (GameObject* p = Instantiate(playerPointer))
          if (auto* arrow = p->GetComponent<RacerPointer>()) arrow->target = &racer->transform();
      continue;
    }
    if (assignAiRacerNames) {
      if (!opponentNamesList.empty()) {
        int k = Random::Range(0, static_cast<int>(opponentNamesList.size()));
        racer->racerDetails.racerName = opponentNamesList[size_t(k)];
        // Taken out once used, so two riders can't get the same entry.
        opponentNamesList.erase(opponentNamesList.begin() + k);
      } else {
        // Names run out: the rider is called by its number rather than nothing.
        racer->racerDetails.racerName = "Rider " + std::to_string(++unnamed);
      }
    }
    if (showRacerNames && racerName)
      if (GameObject* g = Instantiate(racerName))
        if (auto* label = g->GetComponent<RacerName>()) {
          label->target = &racer->transform();
          // Called after the target is set, so the label knows its racer when it initializes.
          label->Initialize();
        }
    if (showRacerPointers && opponentPointer)
      if (GameObject* p = Instantiate(opponentPointer))
        if (auto* arrow = p->GetComponent<RacerPointer>()) arrow->target = &racer->transform();
    if (auto* ai = racer->GetComponent<OpponentControl>()) ai->SetDifficulty(aiDifficulty);
  }
}

void RaceManager::LoadRacerNames() {
  auto text = Resources::LoadText("RacerNames");
  if (!text) {
    Log::Warning("Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources folder.");
    return;
  }
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    // getline strips the line feed but leaves the carriage return of a file with Windows line
    // ends, which would become part of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    opponentNamesList.push_back(line);
  }
}

namespace {

// A routine that ends at once, so that Countdown has something to return when there is nothing to
// count.
Routine NoCountdown() { co_return; }

}  // namespace

// Returns the routine for the caller to start, as SpawnRacers does.
Routine RaceManager::Countdown(float delay) {
  if (rules().rollingStart) return NoCountdown();  // the first crossing of the line starts it
  return phases_.Countdown({countdownFrom, currentCountdownTime, countdownTimer, startCountdown}, delay, PhaseHooks());
}

// The hooks may be called long after this returns, so they hold a handle and test it rather than
// keep a bare this pointer, which would dangle once the manager is destroyed.
RacePhases::Hooks RaceManager::PhaseHooks() {
  Handle<RaceManager> self(this);
  RacePhases::Hooks hooks;
  hooks.countdownBegins = [self] {
    if (!self) return;
    // The state becomes Racing here, when the counting begins, while raceStarted waits for the go.
    // Code that needs to know whether the bikes may move must test raceStarted.
    self->SwitchRaceState(RaceState::Racing);
    if (CameraManager* cams = CameraManager::instance.get()) cams->ActivatePlayerCamera();
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->musicStart == MusicStart::BeforeCountdown) sound->StartMusic();
  };
  hooks.countdownShows = [](int number) {
    if (RaceUI* ui = UI()) ui->SetCountDownText(std::to_string(number));
    Log::Info("Countdown " + std::to_string(number));
    if (SoundManager* s = SoundManager::instance.get()) s->PlayDefaultSound(s->defaultSounds.countdownSound);
  };
  hooks.go = [self] {
    if (RaceUI* ui = UI()) ui->SetCountDownText("GO!");
    Log::Info("GO!");
    if (SoundManager* s = SoundManager::instance.get()) s->PlayDefaultSound(s->defaultSounds.startRaceSound);
    // Display and sound don't need the manager, so just this last step tests the handle.
    if (self) self->StartRace();
  };
  hooks.goCleared = [] {
    if (RaceUI* ui = UI()) ui->SetCountDownText("");
  };
  hooks.finishing = [] {
    if (RaceUI* ui = UI()) {
      ui->DisableRacePanelChildren();
      ui->SetFinishedText("RACE COMPLETED");
    }
  };
  hooks.results = [self] {
    if (!self) return;
    if (self->autoStartReplay) self->StartAutoReplay();
    self->SwitchRaceState(RaceState::Complete);
  };
  return hooks;
}

// Call it once per race: a second call would add the racers to eliminationList again.
void RaceManager::StartRace() {
  phases_.Begin(RacePhases::Phase::Racing);  // also after a rolling start, which has no countdown
  for (Statistics* racer : Racers()) {
    if (auto* bike = racer->GetComponent<Motorbike_Controller>()) bike->controllable = true;
    if (rules().knockOut == RaceRules::KnockOut::LastEachPeriod) eliminationList.push_back(racer);
  }
  if (enableReplay)
    if (auto* replay = GetComponent<ReplayManager>()) replay->GetRacersAndStartRecording(Racers());
  if (SoundManager* sound = SoundManager::instance.get(); sound && sound->musicStart == MusicStart::AfterCountdown)
    sound->StartMusic();
  // Opens the gates in EliminationTimer and RespawnRacer, after the bikes, the elimination list
  // and the recording are ready.
  raceStarted = true;
}

void RaceManager::FixedUpdate() {
  // Counts from the manager's first fixed step, grid and countdown included, not from the go.
  raceClock += Time::fixedDeltaTime();
  if (rules().knockOut == RaceRules::KnockOut::LastEachPeriod) EliminationTimer();
}

// Counted on the fixed step, with the places the standings hold there: who
// goes out is the same at any frame rate.
void RaceManager::EliminationTimer() {
  // A KnockedOut state doesn't stop the timer, so the remaining riders go on being eliminated
  // after the player is out.
  if (!raceStarted || _raceState == RaceState::Complete) return;
  eliminationCounter -= Time::fixedDeltaTime();
  if (eliminationCounter > 0) return;
  // Restarts from the full period; the small overshoot below zero is dropped.
  eliminationCounter = eliminationTime;
  RankManager* ranks = RankManager::instance.get();
  // The last rider left is not knocked out.
  if (ranks && ranks->currentRacers > 1) {
    if (Statistics* last = GetLastPlace()) KnockoutRacer(last);
  }
  // Runs after the knock-out, so the size tested below counts survivors. Racers destroyed
  // meanwhile are dropped too, as their handles are empty.
  eliminationList.erase(std::remove_if(eliminationList.begin(), eliminationList.end(),
                                       [](const Handle<Statistics>& s) { return !s || s->knockedOut; }),
                        eliminationList.end());
  // The player wins by being the only one left, without having to ride the remaining distance.
  if (eliminationList.size() == 1 && eliminationList[0]->IsPlayer()) eliminationList[0]->FinishRace();
}

Statistics* RaceManager::GetLastPlace() {
  RankManager* ranks = RankManager::instance.get();
  if (!ranks || ranks->currentRacers < 1 || ranks->currentRacers > static_cast<int>(ranks->racerRanks.size())) return nullptr;
  // Knocked-out racers can still be in the list, so the last place is found by the count of those
  // still racing: with 6 entries and 4 riders left it is entry 3. This relies on RankManager
  // keeping active riders ahead of the others.
  GameObject* racer = ranks->racerRanks[size_t(ranks->currentRacers - 1)].racer.get();
  return racer ? racer->GetComponent<Statistics>() : nullptr;
}

// The player's knock-out also changes the race state, hands the bike to the AI, shows the failure
// panel and stops the recording. For other riders it comes down to the flag, the message, the
// layer and the recount.
void RaceManager::KnockoutRacer(Statistics* racer) {
  if (!racer) return;
  // Raised before the recount at the end, and read by EliminationTimer when it prunes its list.
  racer->knockedOut = true;
  const RaceRules& r = rules();
  const char* title = r.knockOutTitle;
  const char* reason = r.knockOutReason;
  const char* suffix = r.knockOutSuffix;
  Log::Info(racer->racerDetails.racerName + suffix);
  if (racer->IsPlayer()) {
    SwitchRaceState(RaceState::KnockedOut);
    racer->AIMode();
    if (RaceUI* ui = UI()) ui->SetFailRace(title, reason);
    Log::Info(std::string("Player ") + title + " in position " + std::to_string(racer->rank));
    if (auto* replay = GetComponent<ReplayManager>()) replay->StopRecording();
  }
  if (showRaceInfoMessages)
    if (RaceUI* ui = UI()) ui->ShowRaceInfo(racer->racerDetails.racerName + suffix, 2, Color::White());
  ChangeLayer(&racer->transform(), "IgnoreCollision");
  if (RankManager* ranks = RankManager::instance.get()) ranks->RefreshRacerCount();
}

// rank counts from 1, since CalculateRaceRewards subtracts 1 to find the reward.
void RaceManager::EndRace(int rank) {
  StartCoroutine(EndRaceSequence());
  raceCompleted = true;
  Log::Info("Race complete: player position " + std::to_string(rank));
  CalculateRaceRewards(rank);
  if (auto* replay = GetComponent<ReplayManager>()) replay->StopRecording();
}

Routine RaceManager::EndRaceSequence() { return phases_.Finish(PhaseHooks()); }

void RaceManager::StartAutoReplay() {
  ReplayManager* replay = GetComponent<ReplayManager>();
  // Nothing was recorded, so the race stays on its normal way to the results.
  if (!replay || replay->TotalFrames <= 0) return;
  if (RaceUI* ui = UI()) ui->ScreenFadeOut(0.5f);
  _raceState = RaceState::Replay;
  replay->replayState = ReplayState::Playing;
  if (CameraManager* cams = CameraManager::instance.get()) cams->ActivateCinematicCamera();
  // The riders' own controls are switched off, the player's included, so they don't steer while
  // the recording plays.
  for (Racer& r : replay->racers)
    if (Transform* t = r.racer.get()) DisableRacerInput(&t->gameObject());
}

// Replaces the running ghost with one that replays the lap recorded on the given racer. A racer
// without a GhostVehicle leaves the present ghost in place, because that test comes before the old
// one is destroyed.
void RaceManager::CreateGhostVehicle(GameObject* racer) {
  if (!racer || !playerCar) return;
  auto* source = racer->GetComponent<GhostVehicle>();
  if (!source) return;
  if (GameObject* old = activeGhostCar.get()) Destroy(old);
  GameObject* ghost = nullptr;
  GhostVehicle* copy = nullptr;
  {
    // The clone is built from the bike's template with copies of the lap.
    BuildScope scope;
    ghost = Instantiate(playerCar, Vector3{}, Quaternion::Identity());
    if (!ghost) return;
    ghost->name("Ghost");
    // The clone comes from the player's bike and could carry its tag. PlayerCamera looks its
    // target up by the "Player" tag and might then follow the ghost.
    ghost->tag("Untagged");
    copy = ghost->GetComponent<GhostVehicle>();
    // The component is added to the spawned bike in SpawnRacers and not to the template, so a
    // clone may lack it.
    if (!copy) copy = ghost->AddComponent<GhostVehicle>();
    copy->vehicleState = source->vehicleState;
    copy->motorbikeChassisState = source->motorbikeChassisState;
  }
  activeGhostCar = ghost;
  ChangeLayer(&ghost->transform(), "IgnoreCollision");
  // ChangeLayer works on Descendants, so the ghost's root object gets its layer in a step of its
  // own.
  ghost->layer(LayerMask::NameToLayer("IgnoreCollision"));
  ChangeMaterial(&ghost->transform());
  DisableRacerInput(ghost);
  // Comes last: the recorded states must be copied and the rider components switched off before
  // the replay begins.
  copy->StartGhost();
  Log::Info("Ghost replays a lap of " + std::to_string(copy->vehicleState.size()) + " steps");
}

// Renderers here carry a colour, not materials: the ghost look is that
// colour at ghostAlpha.
void RaceManager::ChangeMaterial(Transform* racer) {
  if (!racer) return;
  for (MeshRenderer* r : racer->GetComponentsInChildren<MeshRenderer>(true)) r->color.a = ghostAlpha;
}

void RaceManager::CalculateRaceRewards(int pos) {
  // Places count from 1. With three rewards set, fourth place gets nothing and the reward text
  // isn't touched.
  if (pos < 1 || static_cast<int>(raceRewards.size()) < pos) return;
  const RaceRewards& reward = raceRewards[size_t(pos - 1)];
  std::string currency, vehicle, track;
  // The currency and both unlocks are one store transaction: a kill between
  // them never pays half a result.
  bool stored = PlayerPrefHandler::RunInTransaction([&] {
    if (reward.currency > 0) {
      Vexa::PlayerData::AddCurrency(reward.currency);
      currency = FormatN0(reward.currency);
    }
    // An unlock whose key is already stored is neither written nor announced again.
    if (!reward.vehicleUnlock.empty() && !Prefs::HasKey(reward.vehicleUnlock)) {
      Prefs::SetInt(reward.vehicleUnlock, 1);
      vehicle = reward.vehicleUnlock;
    }
    if (!reward.trackUnlock.empty() && !Prefs::HasKey(reward.trackUnlock)) {
      Prefs::SetInt(reward.trackUnlock, 1);
      track = reward.trackUnlock;
    }
  });
  // The texts were filled inside the transaction. If it failed, nothing was paid, so they are
  // emptied before the log and the results can show them.
  if (!stored) {
    currency.clear();
    vehicle.clear();
    track.clear();
  }
  if (!currency.empty()) Log::Info("Reward Currency : " + std::to_string(reward.currency));
  if (!vehicle.empty()) Log::Info("Reward Vehicle : " + vehicle);
  if (!track.empty()) Log::Info("Reward Track : " + track);
  // The results name what was opened as the player knows it, not by its key.
  auto shown = [](const std::string& key, const std::string& name) { return key.empty() || name.empty() ? key : name; };
  if (RaceUI* ui = UI())
    ui->SetRewardText(currency, shown(vehicle, reward.vehicleUnlockName), shown(track, reward.trackUnlockName));
}

void RaceManager::PauseRace() {
  // Pausing holds whatever the race was doing, the grid, a knock-out or the
  // results with the AI riding the player's bike on included; resuming goes
  // back to it. Only a replay has its own controls instead.
  if (_raceState == RaceState::Replay) return;
  if (_raceState == RaceState::Paused) {
    SwitchRaceState(stateBeforePause);
    Time::timeScale(1);
    // Taken from the settings rather than from a remembered value, so a volume changed during the
    // pause is heard on resuming.
    AudioListener::volume = GameSettings::MasterVolume();
  } else {
    stateBeforePause = _raceState;
    SwitchRaceState(RaceState::Paused);
    Time::timeScale(0);
    AudioListener::volume = 0;
  }
}

// Puts a racer at rest on a route node, facing the way the node does. Needs a started race and a
// node; otherwise it changes nothing and respawnCount stays as it was.
void RaceManager::RespawnRacer(Transform* racer, Transform* node) {
  if (!raceStarted || !racer || !node) return;
  Vector3 forward = racer->forward();
  forward.y = 0;
  if (forward.SqrMagnitude() > 0) racer->rotation(Quaternion::LookRotation(forward));
  // Without this the bike would carry its old speed and tumbling over to the new place.
  if (auto* body = racer->GetComponent<Rigidbody>()) {
    body->velocity({});
    body->angularVelocity({});
  }
  // The wheels stop too: spinning on, they would drive the bike off by itself.
  for (WheelCollider* wheel : racer->gameObject().GetComponentsInChildren<WheelCollider>(true)) {
    wheel->ResetSpin();
    wheel->motorTorque(0);
  }
  if (auto* bike = racer->GetComponent<Motorbike_Controller>()) bike->unsettleTime = 0;
  // Placed 0.2 units above the node, so wheels and road don't start out overlapping when the node
  // lies on the surface.
  racer->position(node->position() + Vector3{0, 0.2f, 0});
  racer->rotation(node->rotation());
  if (auto* stats = racer->GetComponent<Statistics>()) stats->respawnCount += 1;
}

std::string RaceManager::FormatTime(float time) {
  // NaN, infinities and times of months (an edited ghost or store) have no
  // minutes to show, and their int casts would be undefined.
  if (!std::isfinite(time) || std::fabs(time) >= kLongestShownTime) return "--:--:--";
  // Splits seconds into minutes, seconds and hundredths: 83.5 gives 1, 23 and 50, shown as
  // 01:23:50. The casts cut off and don't round, so a clock never shows time that hasn't passed.
  int minutes = static_cast<int>(std::floor(time / 60));
  int seconds = static_cast<int>(std::fmod(time, 60.0f));
  int hundredths = static_cast<int>(std::fmod(time * 100, 100.0f));
  // Every racer's clocks are formatted every frame: written in place, with
  // no temporaries (and short enough to stay inside the string).
  std::string out;
  auto two = [&out](int v) {
    if (v < 0) out += '-', v = -v;
    char digits[12];
    // to_chars writes no terminating zero, so the end pointer marks the length; 12 characters are
    // enough for a 32-bit int.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    if (end - digits < 2) out += '0';
    out.append(digits, end);
  };
  two(minutes);
  out += ':';
  two(seconds);
  out += ':';
  two(hundredths);
  return out;
}

void RaceManager::SwitchRaceState(RaceState state) {
  // Stored before the panels are refreshed, so they are chosen by the new state.
  _raceState = state;
  if (RaceUI* ui = UI()) ui->UpdateUIPanels();
}

void RaceManager::DisableRacerInput(GameObject* racer) {
  if (!racer) return;
  if (auto* p = racer->GetComponent<PlayerControl>()) p->enabled(false);
  if (auto* ai = racer->GetComponent<OpponentControl>()) ai->enabled(false);
  // More than an input switch: with finishedRace set, ProgressTracker reports the racer's
  // completion as 100.
  if (auto* s = racer->GetComponent<Statistics>()) s->finishedRace = true;
}

void RaceManager::ChangeLayer(Transform* racer, const std::string& layerName) {
  if (!racer) return;
  int layer = LayerMask::NameToLayer(layerName);
  for (Transform* t : Descendants(racer)) t->gameObject().layer(layer);
}

// Searches the scene anew on each call, so the result follows racers that were spawned or
// destroyed, and the raw pointers shouldn't be kept across frames.
std::vector<Statistics*> RaceManager::Racers() const { return FindObjectsOfType<Statistics>(); }

std::string RaceManager::Describe() const {
  int finished = 0, knocked = 0, racers = 0;
  for (Statistics* s : Racers()) {
    ++racers;
    // Adding a bool counts 1 for true and 0 for false.
    finished += s->finishedRace;
    knocked += s->knockedOut;
  }
  RankManager* ranks = RankManager::instance.get();
  std::string s = "state=" + std::string(RaceStateName(_raceState)) + " raceType=" + RaceTypeName(_raceType);
  s += " countdown=" + std::to_string(startCountdown ? currentCountdownTime : 0);
  s += std::string(" raceStarted=") + (raceStarted ? "true" : "false") + " raceCompleted=" + (raceCompleted ? "true" : "false");
  s += " totalLaps=" + std::to_string(totalLaps) + " totalRacers=" + std::to_string(totalRacers);
  // Without a RankManager the number of racers found in the scene stands in for currentRacers.
  s += " racers=" + std::to_string(racers) + " currentRacers=" + std::to_string(ranks ? ranks->currentRacers : racers);
  s += " finished=" + std::to_string(finished) + " knockedOut=" + std::to_string(knocked);
  if (rules().knockOut == RaceRules::KnockOut::LastEachPeriod) s += " eliminationCounter=" + FormatFixed(eliminationCounter, 2);
  return s;
}
