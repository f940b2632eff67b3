// The headless race benchmark: 10 racers (9 AI and the player on
// autopilot), 3 laps of the Coastline, one fixed step per frame, as fast as
// one core goes. Counters: simulated seconds per wall second ("speedup"),
// the physics system's share of a step and the rest (behaviours and engine).
#include <benchmark/benchmark.h>

#include "bench/RaceBenchRun.h"

namespace {

void BM_Race10Racers3Laps(benchmark::State& state) {
  racebench::RaceResult r;
  for (auto _ : state) {
    racebench::RaceSetup setup;
    setup.track = static_cast<int>(state.range(0));
    setup.seed = 42;
    r = racebench::RunRace(setup);
  }
  double perStep = r.wall / double(r.steps) * 1e6, physics = r.physics / double(r.steps) * 1e6;
  state.counters["simulated_s"] = r.simulated;
  state.counters["speedup"] = r.simulated / r.wall;
  state.counters["step_us"] = perStep;
  state.counters["physics_us"] = physics;
  state.counters["rest_us"] = perStep - physics;
  state.counters["rest_per_physics"] = (perStep - physics) / physics;
  if (r.timedOut) state.SkipWithError("the race did not end");
}
BENCHMARK(BM_Race10Racers3Laps)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
