// Replay costs on real races: the recorder's time per racer per physics step
// ("ns_per_racer_step"), and the size of a finished race's replay file per
// racer per minute of racing ("bytes_per_racer_minute", "bytes_per_racer_10min").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "racing/RaceManager.h"
#include "racing/ReplayManager.h"
#include "racing/Statistics.h"

namespace {

using namespace kick;

// A race on the Coastline, the player's bike on autopilot, stepped at 50 Hz
// until the player has finished. Calls `during` once per step after "GO!".
template <class Fn>
void RideRace(int opponents, int laps, Fn&& during) {
  Log::SetEnabled(false);
  Prefs::OpenInMemory();
  Random::InitState(3);
  RegisterContent();
  Prefs::SetString("PlayerVehicle", "Sportbike_1");
  Prefs::SetString("RaceType", "Circuit");
  Prefs::SetString("AiDifficulty", "Medium");
  Prefs::SetInt("Opponents", opponents);
  Prefs::SetInt("Laps", laps);
  Prefs::SetInt("RaceTrack", 0);
  Engine engine;
  SceneManager::LoadScene("BikeRace");
  const float dt = 1.0f / 50;
  while (!RaceManager::instance || FindObjectsOfType<Statistics>().empty()) engine.Step(dt);
  for (Statistics* s : FindObjectsOfType<Statistics>())
    if (s->IsPlayer()) s->AIMode();
  // Headless nobody watches: the cameras' culling stays out of the figures.
  for (Camera* c : Camera::All()) c->gameObject().SetActive(false);
  for (int i = 0; i < 50 * 900 && !RaceManager::instance->raceCompleted; ++i) {
    engine.Step(dt);
    if (RaceManager::instance->raceStarted) during(engine);
  }
}

void BM_ReplayRecorderPerRacerStep(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kickstand-bench-replay";
  Files::SetDataFolder(folder);
  double seconds = 0;
  long racerSteps = 0;
  for (auto _ : state) {
    RideRace(9, 1, [&](Engine&) {
      ReplayManager* replay = ReplayManager::instance.get();
      if (!replay || replay->replayState != ReplayState::Recording) return;
      // One more recording step, timed on its own (the race's own step recorded already).
      auto start = std::chrono::steady_clock::now();
      replay->FixedUpdate();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      racerSteps += static_cast<long>(replay->racers.size());
    });
  }
  state.counters["ns_per_racer_step"] = racerSteps ? seconds * 1e9 / double(racerSteps) : 0;
  Files::SetDataFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReplayRecorderPerRacerStep)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplayFileOfARealRace(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kickstand-bench-replay-file";
  std::filesystem::remove_all(folder);
  Files::SetDataFolder(folder);
  double perRacerMinute = 0;
  for (auto _ : state) {
    std::uintmax_t bytes = 0;
    int racers = 0, frames = 0;
    RideRace(9, 2, [](Engine&) {});
    for (auto& entry : std::filesystem::directory_iterator(folder / "replays")) {
      bytes = entry.file_size();
      std::string error;
      if (auto rec = ReadReplayFile(entry.path(), error)) {
        racers = static_cast<int>(rec->racers.size());
        frames = rec->racers.empty() ? 0 : static_cast<int>(rec->racers[0].vehicleState.size());
      }
    }
    double minutes = frames * 0.02 / 60;
    perRacerMinute = racers && minutes > 0 ? double(bytes) / racers / minutes : 0;
    state.counters["racers"] = racers;
    state.counters["minutes"] = minutes;
    state.counters["file_bytes"] = double(bytes);
  }
  state.counters["bytes_per_racer_minute"] = perRacerMinute;
  state.counters["bytes_per_racer_10min"] = perRacerMinute * 10;
  Files::SetDataFolder({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReplayFileOfARealRace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
