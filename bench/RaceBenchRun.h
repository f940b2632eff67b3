// One headless race for the race benchmarks: the "BikeRace" scene with the
// race preferences set, the player's bike on autopilot, stepped one fixed
// step per frame until every racer has finished or been knocked out, as
// `kickstand --headless` runs it, without the runner's script and log and
// with no replay file written. A probe around the physics system splits
// each step into physics and the rest.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "racing/Motorbike_Controller.h"
#include "racing/OpponentControl.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceManager.h"
#include "racing/RankManager.h"
#include "racing/ReplayManager.h"
#include "racing/Statistics.h"

namespace racebench {

using Clock = std::chrono::steady_clock;

// Forwards every call to the physics world and times its fixed step.
class TimedPhysics : public kick::EngineSystem {
 public:
  explicit TimedPhysics(kick::PhysicsWorld& w) : world(w) {}
  void BeforeFrame() override { world.BeforeFrame(); }
  void BeforeFixedUpdate() override { world.BeforeFixedUpdate(); }
  void FixedStep(float dt) override {
    auto t0 = Clock::now();
    world.FixedStep(dt);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    ++steps;
  }
  void AfterFixedSteps(float alpha) override { world.AfterFixedSteps(alpha); }
  void AfterLateUpdate() override { world.AfterLateUpdate(); }
  void Render() override { world.Render(); }
  void OnComponentDestroyed(kick::Component& c) override { world.OnComponentDestroyed(c); }
  void OnSceneObjectsCleared() override { world.OnSceneObjectsCleared(); }
  kick::PhysicsWorld& world;
  double seconds = 0;
  long steps = 0;
};

struct RacerResult {
  std::string name;
  bool finished = false, knockedOut = false, player = false;
  float time = 0;
  int respawns = 0;
  float longestStall = 0;    // seconds at 3 mph or less in one go, after the start
  float longestOffRoute = 0; // seconds off the road or far from the route in one go
  int overtakes = 0;         // overtakes the rider began
  int outsideBarriers = 0;   // times the rider landed outside the barriers (both wheels off the road)
};

struct RaceResult {
  std::vector<RacerResult> racers;
  double simulated = 0, wall = 0, physics = 0;
  long steps = 0;
  int placeChanges = 0;  // pairs of racers that swapped places, counted twice a second
  bool timedOut = false;
};

struct RaceSetup {
  int track = 0;  // environment index
  int opponents = 9;
  int laps = 3;
  std::string difficulty = "Medium";
  std::string raceType = "Circuit";
  uint32_t seed = 1;
  float fps = 50;
  float limit = 900;  // simulated seconds before the race counts as stuck
  // false: the player's bike keeps its keyboard rider, who holds W and never
  // steers, brakes or uses nitro (the throttle-only rider).
  bool autopilot = true;
  std::string vehicle = "Sportbike_1";
};

inline RaceResult RunRace(const RaceSetup& setup) {
  using namespace kick;
  RaceResult result;
  Log::SetEnabled(false);
  Prefs::OpenInMemory();
  Random::InitState(setup.seed);
  RegisterContent();
  Prefs::SetString("PlayerVehicle", setup.vehicle);
  Prefs::SetString("RaceType", setup.raceType);
  Prefs::SetString("AiDifficulty", setup.difficulty);
  Prefs::SetInt("Opponents", setup.opponents);
  Prefs::SetInt("Laps", setup.laps);
  Prefs::SetInt("RaceTrack", setup.track);
  {
    Engine engine;
    SceneManager::LoadScene("BikeRace");
    const float dt = 1.0f / setup.fps;
    // Loading and the 3-second activation: until the racers stand on the grid.
    while (!RaceManager::instance || FindObjectsOfType<Statistics>().empty()) engine.Step(dt);
    Input::Reset();
    for (Statistics* s : FindObjectsOfType<Statistics>())
      if (s->IsPlayer()) {
        if (setup.autopilot) s->AIMode();
        else Input::SetKey(KeyCode::W, true);
      }
    // As the headless runner plays it (the cameras stay: what they see is
    // game state), except that its replays are not written to disk.
    if (ReplayManager* replay = ReplayManager::instance.get()) replay->saveReplayFiles = false;
    PhysicsWorld& world = PhysicsWorld::Get();
    TimedPhysics probe(world);
    engine.RemoveSystem(&world);
    engine.AddSystem(&probe);

    std::vector<Handle<Statistics>> racers;
    for (Statistics* s : FindObjectsOfType<Statistics>()) racers.push_back(s);
    result.racers.resize(racers.size());
    std::vector<float> stall(racers.size()), off(racers.size());
    std::vector<int> outside(racers.size());
    std::vector<GameObject*> lastOrder;
    float sinceOrder = 0;
    auto start = Clock::now();
    double simulated = 0;
    while (simulated < setup.limit) {
      engine.Step(dt);
      simulated += dt;
      RaceManager* race = RaceManager::instance.get();
      if (!race->raceStarted) continue;
      bool allDone = true;
      for (size_t i = 0; i < racers.size(); ++i) {
        Statistics* s = racers[i].get();
        RacerResult& r = result.racers[i];
        if (s->finishedRace || s->knockedOut) continue;
        allDone = false;
        auto* bike = s->GetComponent<Motorbike_Controller>();
        stall[i] = bike->currentSpeed <= 3 ? stall[i] + dt : 0;
        r.longestStall = std::max(r.longestStall, stall[i]);
        auto* tracker = s->GetComponent<ProgressTracker>();
        float away = Vector3::Distance(tracker->progressPoint.position, s->transform().position());
        if (s->offRoadTimer > 0 && outside[i] == 0) ++r.outsideBarriers;
        outside[i] = s->offRoadTimer > 0 ? 1 : 0;
        off[i] = away > 20 || s->offRoadTimer > 0 ? off[i] + dt : 0;
        r.longestOffRoute = std::max(r.longestOffRoute, off[i]);
      }
      sinceOrder += dt;
      if (sinceOrder >= 0.5f && RankManager::instance) {
        sinceOrder = 0;
        std::vector<GameObject*> order;
        for (auto& k : RankManager::instance->racerRanks) order.push_back(k.racer.get());
        if (lastOrder.size() == order.size()) {
          for (size_t a = 0; a < order.size(); ++a)
            for (size_t b = a + 1; b < order.size(); ++b) {
              auto pos = [&](GameObject* g) { return std::find(lastOrder.begin(), lastOrder.end(), g) - lastOrder.begin(); };
              if (pos(order[a]) > pos(order[b])) ++result.placeChanges;
            }
        }
        lastOrder = order;
      }
      // RACE_TRACE=1 in the environment prints the racers still out every 10 s.
      if (std::getenv("RACE_TRACE") && std::fmod(simulated, 10.0) < dt)
        for (size_t i = 0; i < racers.size(); ++i) {
          Statistics* s = racers[i].get();
          if (s->finishedRace) continue;
          auto* ai = s->GetComponent<OpponentControl>();
          std::fprintf(stderr, "%.0f %s %s | %s | %s\n", simulated, s->racerDetails.racerName.c_str(), s->Describe().c_str(),
                  s->GetComponent<Motorbike_Controller>()->Describe().c_str(), ai ? ai->Describe().c_str() : "");
        }
      if (allDone) break;
    }
    result.wall = std::chrono::duration<double>(Clock::now() - start).count();
    result.simulated = simulated;
    result.physics = probe.seconds;
    result.steps = probe.steps;
    result.timedOut = simulated >= setup.limit;
    for (size_t i = 0; i < racers.size(); ++i) {
      Statistics* s = racers[i].get();
      RacerResult& r = result.racers[i];
      r.name = s->racerDetails.racerName;
      r.finished = s->finishedRace;
      r.player = s->IsPlayer();
      r.knockedOut = s->knockedOut;
      r.time = s->totalTimeCounter;
      r.respawns = s->respawnCount;
      if (auto* ai = s->GetComponent<OpponentControl>()) r.overtakes = ai->overtakesStarted;
    }
    engine.RemoveSystem(&probe);
    engine.AddSystem(&world);
    Input::Reset();
  }
  Log::SetEnabled(true);
  return result;
}

}  // namespace racebench
