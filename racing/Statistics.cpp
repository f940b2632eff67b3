/*
 * Follows one racer from the start to the finish or knock-out. Start copies the route and the
 * checkpoints that count from RaceManager, so the race and its rules must be in place by then.
 * FixedUpdate marks route nodes, runs the clocks and asks for respawns, while OnTriggerEnter turns
 * trigger hits into laps and checkpoint scores. The two meet in passedAllNodes: the finish line
 * counts only after the route has been ridden. Laps, or a clock that has run out, lead to
 * FinishRace or a knock-out, after which the clocks stop and no more laps or checkpoints count.
 */
#include "racing/Statistics.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "racing/DriftPointController.h"
#include "racing/GhostVehicle.h"
#include "racing/Motorbike_Controller.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceManager.h"
#include "racing/RaceTransforms.h"
#include "racing/RaceUI.h"
#include "racing/RankManager.h"
#include "racing/Wheels.h"

using namespace kick;

namespace {

// The heading as the Euler yaw reads it (0 ... 360), from the forward axis.
float Yaw360(const Transform& t) {
  // The angle runs from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives -90,
  // which is raised to 270.
  Vector3 f = t.forward();
  float y = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  return y < 0 ? y + 360 : y;
}

void Message(const std::string& text, float seconds) {
  if (RaceUI* ui = RaceUI::instance.get()) ui->ShowRaceInfo(text, seconds, Color::White());
}

}  // namespace

bool Statistics::IsPlayer() const { return gameObject().CompareTag("Player"); }

void Statistics::Start() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) {
    // Without a race there are no rules or route to follow, so the component switches itself off.
    enabled(false);
    return;
  }
  path.clear();
  for (Transform* t : Descendants(race->pathContainer.get())) path.push_back(t);
  passednodes.assign(path.size(), false);
  if (!path.empty()) lastPassedNode = path[0];

  checkpoints.clear();
  if (Transform* container = race->checkpointContainer.get()) {
    for (auto* c : container->gameObject().GetComponentsInChildren<Checkpoint>(true)) {
      RaceRules::Counted counted = race->rules().counts;
      bool counts = (counted == RaceRules::Counted::SpeedTraps && c->checkpointType == CheckpointType::Speedtrap) ||
                    (counted == RaceRules::Counted::TimeCheckpoints && c->checkpointType == CheckpointType::TimeCheckpoint);
      // Only the kind of checkpoint the rules count is listed. OnTriggerEnter matches against this
      // list, so the other kinds have no effect on the racer.
      if (counts) checkpoints.push_back(&c->transform());
    }
  }
  passedcheckpoints.assign(checkpoints.size(), false);

  lap = 1;
  // The starting value depends on the race type: count-down races begin with the time allowed,
  // which FixedUpdate then takes down towards zero.
  switch (race->rules().lapClockStart) {
    case RaceRules::LapClockStart::Zero: lapTimeCounter = 0; break;
    case RaceRules::LapClockStart::EliminationTime: lapTimeCounter = race->eliminationTime; break;
    case RaceRules::LapClockStart::InitialCheckpointTime: lapTimeCounter = race->initialCheckpointTime; break;
    case RaceRules::LapClockStart::DriftTimeLimit: lapTimeCounter = race->timeLimit ? race->driftTimeLimit : 0; break;
  }
  infiniteLaps = race->rules().endlessLaps;
}

// On the fixed step: the nodes passed, the race clocks, the wrong-way and
// fallen-rider checks and the respawns they lead to all decide the race, and
// a seed must give one race whatever the frame rate.
void Statistics::FixedUpdate() {
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  float dt = Time::fixedDeltaTime();

  // Node passing: the look-ahead target reaches the next node first.
  if (!path.empty() && target) {
    int k = currentNodeNumber;
    if (Transform* node = path[size_t(k)].get()) {
      if (Vector3::Distance(target->position(), node->position()) <= registerDistance) {
        currentNodeNumber = k + 1;
        passednodes[size_t(k)] = true;
        // The target rides ahead of the racer, so the node it has just reached may still lie in
        // front of the bike. The one before it is kept as the respawn place: reaching node 5
        // stores node 4, and reaching node 0 stores the last node of the loop.
        lastPassedNode = path[size_t(k == 0 ? path.size() - 1 : k - 1)];
      }
    }
    // Nodes are taken strictly in order, so the last flag stands for the whole route. NewLap
    // clears the flags but leaves currentNodeNumber alone, so a node the target took just before
    // the line need not be taken again.
    passedAllNodes = passednodes.back();
    if (currentNodeNumber >= static_cast<int>(path.size())) currentNodeNumber = 0;
  }

  // Timers.
  if (race->raceStarted && !finishedRace && !knockedOut) {
    if (race->timerType == RaceManager::TimerType::CountUp) {
      lapTimeCounter += dt;
    } else {
      lapTimeCounter -= dt;
      if (lapTimeCounter <= 0) {
        if (race->rules().timeUp == RaceRules::TimeUp::KnocksOut) {
          // Set before the call, so the clocks stop and a lap or checkpoint reached from now on is
          // ignored.
          knockedOut = true;
          race->KnockoutRacer(this);
        } else if (race->rules().timeUp == RaceRules::TimeUp::Finishes) {
          FinishRace();
        }
      }
    }
    totalTimeCounter += dt;
    // Counting down, lapTimeCounter may go from 60 to 35 while lapClock_ goes from 0 to 25, the
    // time the lap has really taken.
    lapClock_ = race->timerType == RaceManager::TimerType::CountUp ? lapTimeCounter : lapClock_ + dt;
  }
  currentLapTime = RaceManager::FormatTime(lapTimeCounter);
  totalRaceTime = RaceManager::FormatTime(totalTimeCounter);

  // Wrong way.
  goingWrongway = wrongwayTimer >= 1;
  if (target) {
    // The plain difference of two yaws needs no wrapping here: headings of 350 and 10 differ by
    // 340, which falls outside the band as it should, while 10 and 190 differ by 180 and count as
    // the wrong way. The speed limit keeps a bike that is standing or turning slowly from being
    // counted.
    float a = std::fabs(Yaw360(*target) - Yaw360(transform()));
    if (!body_) body_ = GetComponent<Rigidbody>();
    Rigidbody* body = body_.get();
    float speed = body ? body->velocity().Magnitude() : 0;
    if (a >= 120 && a <= 230 && speed >= 5) wrongwayTimer += dt;
    else wrongwayTimer = 0;
  }

  // A racer that has dropped off the track (through the road on a landing,
  // over a barrier) may fall for ever, and no timer would bring it back: 5
  // units under the route (deeper than any banked road edge) it goes back at once.
  if (race->raceStarted) {
    if (!tracker_) tracker_ = GetComponent<ProgressTracker>();
    ProgressTracker* tracker = tracker_.get();
    if (tracker && transform().position().y < tracker->progressPoint.position.y - 5) {
      race->RespawnRacer(&transform(), lastPassedNode.get());
      reviveTimer = 0;
      // Leaves the step here, so the checks below cannot respawn the racer a second time in it.
      return;
    }
  }
  // Outside the barriers (both wheels on an off-road surface) there is no
  // way back to the route: after 5 seconds the racer is put back on it.
  if (race->raceStarted) {
    if (OffTheRoad()) {
      offRoadTimer += dt;
      if (offRoadTimer >= 5) {
        race->RespawnRacer(&transform(), lastPassedNode.get());
        offRoadTimer = 0;
      }
    } else {
      // One wheel back on the road clears the timer, so the 5 seconds must be unbroken.
      offRoadTimer = 0;
    }
  }
  // A racer on its side (or, when asked, riding the wrong way) goes back on the route.
  if (!(finishedRace && knockedOut)) {
    // The roll as the Euler angles read it (0 ... 360), from the right and up axes.
    Quaternion q = transform().localRotation();
    // Upright gives 0 and upside down 180; lying on one side gives 90 and on the other -90, raised
    // to 270. The band from 80 to 280 therefore takes in both sides and leaves normal leaning out.
    float roll = std::atan2((q * Vector3::Right()).y, (q * Vector3::Up()).y) * Mathf::Rad2Deg;
    if (roll < 0) roll += 360;
    if ((roll > 80 && roll < 280) || (race->forceWrongwayRespawn && goingWrongway)) {
      reviveTimer += dt;
      if (reviveTimer >= 5) {
        race->RespawnRacer(&transform(), lastPassedNode.get());
        reviveTimer = 0;
      }
    } else {
      reviveTimer = 0;
    }
  }
}

bool Statistics::OffTheRoad() {
  if (!bike_) bike_ = GetComponent<Motorbike_Controller>();
  Motorbike_Controller* bike = bike_.get();
  // Without a bike or wheels there is nothing to judge by, so the racer counts as on the road and
  // is not respawned for it.
  if (!bike || bike->wheelsComponent.empty()) return false;
  for (auto& w : bike->wheelsComponent)
    if (!w || !w->offRoad) return false;
  return true;
}

void Statistics::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("FinishLine") || other.CompareTag("Finish")) {
    // Crossing the line at the start, or going back and forth over it, adds no lap, since the
    // flags must be earned again after each one.
    if (passedAllNodes) NewLap();
  }
  if (auto* c = other.GetComponent<Checkpoint>()) {
    for (size_t i = 0; i < checkpoints.size(); ++i) {
      // The passed flag lets a checkpoint score once a lap; NewLap clears it.
      if (checkpoints[i].get() == &c->transform() && !passedcheckpoints[i]) {
        passedcheckpoints[i] = true;
        RegisterCheckpoint(c->checkpointType, c->timeToAdd);
      }
    }
  }
}

void Statistics::NewLap() {
  if (finishedRace || knockedOut) return;
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  // Taken before lapClock_ is cleared, because CheckForBestTime and the log line below work from
  // prevLapCounter and its text.
  prevLapCounter = lapClock_;
  prevLapTime = RaceManager::FormatTime(prevLapCounter);
  lapClock_ = 0;
  CheckForBestTime();
  std::fill(passednodes.begin(), passednodes.end(), false);
  std::fill(passedcheckpoints.begin(), passedcheckpoints.end(), false);
  passedAllNodes = false;
  lap += 1;
  Log::Info(racerDetails.racerName + " completed lap " + std::to_string(lap - 1) + " in " + prevLapTime);
  if (!infiniteLaps) {
    // lap already names the lap now beginning. With totalLaps at 3, ending lap 2 makes it 3 and
    // shows the message; ending lap 3 makes it 4 and finishes the race.
    if (lap == race->totalLaps && IsPlayer() && race->showRaceInfoMessages) Message("Final Lap!", 2);
    if (lap > race->totalLaps && !finishedRace && !knockedOut) FinishRace();
  }
  // A count-down clock runs on across the line with the time it has left.
  if (race->timerType != RaceManager::TimerType::CountDown) lapTimeCounter = 0;
  if (race->rules().knockOut == RaceRules::KnockOut::LastAtEachLap) {
    // Decided by the places at the line, not by the ranks of the last
    // hand-out: with stale ranks two riders could each count as the one
    // before last, and two would go in one lap.
    RankManager* ranks = RankManager::instance.get();
    if (ranks) ranks->RefreshStandings();
    // When the last racer but one crosses, the one still behind has lost the lap: with 5 racers
    // left, the crossing of rank 4 knocks out the fifth.
    if (ranks && rank == ranks->currentRacers - 1) {
      if (Statistics* last = race->GetLastPlace()) race->KnockoutRacer(last);
    }
  }
}

void Statistics::CheckForBestTime() {
  // Zero means no lap has been timed yet. A lap that equals the best changes nothing and leaves
  // the ghost as it is.
  if (bestLapCounter != 0) {
    if (prevLapCounter < bestLapCounter) {
      bestLapCounter = prevLapCounter;
      bestLapTime = RaceManager::FormatTime(bestLapCounter);
      GhostVehicleLogic(GhostCase::NewBest);
    } else if (prevLapCounter > bestLapCounter) {
      GhostVehicleLogic(GhostCase::SlowerLap);
    }
  } else {
    bestLapCounter = prevLapCounter;
    bestLapTime = RaceManager::FormatTime(bestLapCounter);
    GhostVehicleLogic(GhostCase::FirstLap);
  }
  const float lapTime = prevLapCounter;
  if (!IsPlayer()) return;
  RaceManager* race = RaceManager::instance.get();
  std::string scene = SceneManager::GetActiveScene().name;
  std::string floatKey = "BestTimeFloat" + scene, textKey = "BestTime" + scene;
  bool show = race && race->showRaceInfoMessages;
  // The record is kept per scene and outlasts the race, unlike bestLapCounter. The number is for
  // comparing and the text for showing, so both are written together. After a first record the
  // check below finds an equal time and does not announce it twice.
  if (!Prefs::HasKey(floatKey)) {
    Prefs::SetString(textKey, RaceManager::FormatTime(lapTime));
    Prefs::SetFloat(floatKey, std::fabs(lapTime));
    if (show) Message("New best time!", 2);
  }
  if (Prefs::GetFloat(floatKey) > lapTime) {
    Prefs::SetString(textKey, RaceManager::FormatTime(lapTime));
    Prefs::SetFloat(floatKey, std::fabs(lapTime));
    if (show) Message("New best time!", 2);
  }
}

void Statistics::GhostVehicleLogic(GhostCase which) {
  RaceManager* race = RaceManager::instance.get();
  auto* ghost = GetComponent<GhostVehicle>();
  if (!race || !race->enableGhostVehicle || !ghost) return;
  // A first or faster lap is cached before the ghost is created, whereas a slower one goes back to
  // the cached values. ClearValues must wait until the ghost has been created.
  if (which == GhostCase::SlowerLap) ghost->UseCachedValues();
  else ghost->CacheValues();
  race->CreateGhostVehicle(&gameObject());
  ghost->ClearValues();
}

void Statistics::RegisterCheckpoint(CheckpointType type, float timeAdd) {
  if (finishedRace || knockedOut) return;
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  if (type == CheckpointType::TimeCheckpoint) {
    checkpoint += 1;
    // On a count-down clock this is time won: 12 seconds left and a timeAdd of 10 make 22.
    lapTimeCounter += timeAdd;
    if (IsPlayer() && race->showRaceInfoMessages) Message("+ " + RaceManager::FormatTime(timeAdd), 1);
  } else if (race->rules().counts == RaceRules::Counted::SpeedTraps) {
    auto* bike = GetComponent<Motorbike_Controller>();
    float speed = bike ? bike->currentSpeed : 0;
    // The speeds of all traps add up, so passing two at 90 and 110 gives a record of 200.
    speedRecord += speed;
    if (IsPlayer() && race->showRaceInfoMessages) Message("+ " + FormatGeneral(speed) + " mph", 1);
  }
}

void Statistics::FinishRace() {
  if (finishedRace) return;
  // Set first, so a further call returns at once and the finish is handled only once.
  finishedRace = true;
  // Must be stored before RefreshStandings below, since the standings order finished racers by it;
  // the log and EndRace then use the refreshed rank.
  finishTime = totalTimeCounter;
  if (auto* drift = GetComponent<DriftPointController>()) drift->FinishDrift();
  RaceManager* race = RaceManager::instance.get();
  // The rank numbers are handed out twice a second; a finish between two
  // hand-outs takes the place the standings give it now.
  if (RankManager* ranks = RankManager::instance.get(); ranks && race) ranks->RefreshStandings();
  Log::Info(racerDetails.racerName + " finished the race in position " + std::to_string(rank) + ", time " +
            RaceManager::FormatTime(totalTimeCounter));
  if (!race) return;
  if (IsPlayer()) race->EndRace(rank);
  if (race->continueAfterFinish) AIMode();
  else race->DisableRacerInput(&gameObject());
}

void Statistics::AIMode() {
  auto* player = GetComponent<PlayerControl>();
  // A racer without PlayerControl is left as it is, so FinishRace can call this for opponents too.
  if (!player) return;
  // Switched off before the AI is switched on, so the two never steer the bike together.
  // PlayerMode makes the same exchange the other way round.
  player->enabled(false);
  auto* ai = GetComponent<OpponentControl>();
  if (!ai) ai = gameObject().AddComponent<OpponentControl>();
  ai->enabled(true);
}

void Statistics::PlayerMode() {
  auto* ai = GetComponent<OpponentControl>();
  if (!ai) return;
  ai->enabled(false);
  auto* player = GetComponent<PlayerControl>();
  if (!player) player = gameObject().AddComponent<PlayerControl>();
  player->enabled(true);
}

std::string Statistics::Describe() const {
  auto* bike = GetComponent<Motorbike_Controller>();
  auto* tracker = GetComponent<ProgressTracker>();
  Vector3 p = transform().position();
  std::string s = "racerName=\"" + racerDetails.racerName + "\" rank=" + std::to_string(rank) + " lap=" + std::to_string(lap);
  s += " raceCompletion=" + FormatFixed(tracker ? tracker->raceCompletion : 0, 2);
  s += std::string(" finishedRace=") + (finishedRace ? "true" : "false") + " knockedOut=" + (knockedOut ? "true" : "false");
  s += " currentSpeed=" + FormatGeneral(bike ? bike->currentSpeed : 0);
  s += " pos=(" + FormatFixed(p.x, 2) + "," + FormatFixed(p.y, 2) + "," + FormatFixed(p.z, 2) + ")";
  s += " checkpoint=" + std::to_string(checkpoint) + " speedRecord=" + FormatGeneral(speedRecord);
  s += " lapTime=" + currentLapTime + " totalTime=" + totalRaceTime + " bestLap=" + (bestLapTime.empty() ? "-" : bestLapTime);
  s += std::string(" wrongway=") + (goingWrongway ? "true" : "false");
  return s;
}
