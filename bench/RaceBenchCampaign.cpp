// The AI campaign: seeded circuit races on every track, 9 AI riders and the
// player's bike on autopilot, difficulties in turn. Every racer must finish,
// no racer may stand still longer than the stall respawn (10 s) allows, and
// none may stay off the route. Prints the figures per track: finish-time
// spread, respawns, place changes and overtakes begun. Run alone with
//   kickstand_bench --benchmark_filter=BM_RaceCampaign
// (the argument is the number of races per track).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/RaceBenchRun.h"

namespace {

struct TrackFigures {
  int races = 0, failed = 0;
  double spreadSum = 0, spreadMax = 0, winnerSum = 0;
  double respawns = 0, placeChanges = 0, overtakes = 0;
  float worstStall = 0, worstOffRoute = 0;
};

void BM_RaceCampaign(benchmark::State& state) {
  const int perTrack = static_cast<int>(state.range(0));
  const int onlyTrack = static_cast<int>(state.range(1));
  const char* names[] = {"Coastline", "Hairpin Valley", "Ridge Jumps", "Grand Tour"};
  const char* difficulties[] = {"Easy", "Medium", "Hard"};
  int failures = 0;
  for (auto _ : state) {
    failures = 0;
    for (int track = 0; track < 4; ++track) {
      if (onlyTrack >= 0 && track != onlyTrack) continue;
      TrackFigures f;
      for (int i = 0; i < perTrack; ++i) {
        racebench::RaceSetup setup;
        setup.track = track;
        setup.laps = 2;
        setup.seed = uint32_t(1000 * (track + 1) + i);
        setup.difficulty = difficulties[i % 3];
        setup.limit = 1200;
        racebench::RaceResult r = racebench::RunRace(setup);
        ++f.races;
        float first = 1e9f, last = 0;
        bool ok = !r.timedOut;
        for (auto& racer : r.racers) {
          ok = ok && (racer.finished || racer.knockedOut);
          ok = ok && racer.longestStall <= 10.5f && racer.longestOffRoute <= 15;
          f.worstStall = std::max(f.worstStall, racer.longestStall);
          f.worstOffRoute = std::max(f.worstOffRoute, racer.longestOffRoute);
          f.respawns += racer.respawns;
          f.overtakes += racer.overtakes;
          if (racer.finished) first = std::min(first, racer.time), last = std::max(last, racer.time);
        }
        f.placeChanges += r.placeChanges;
        if (last - first > 150) std::fprintf(stderr, "%s seed %u: the last rider came in %.0f s after the winner\n", names[track], setup.seed, last - first);
        if (last > 0) {
          f.spreadSum += last - first;
          f.spreadMax = std::max<double>(f.spreadMax, last - first);
          f.winnerSum += first;
        }
        if (!ok) {
          ++f.failed;
          std::fprintf(stderr, "%s seed %u: not every racer finished cleanly\n", names[track], setup.seed);
          for (auto& racer : r.racers)
            std::fprintf(stderr, "  %-16s finished=%d out=%d time=%.1f stall=%.1f off=%.1f respawns=%d\n", racer.name.c_str(),
                         racer.finished, racer.knockedOut, racer.time, racer.longestStall, racer.longestOffRoute, racer.respawns);
        }
      }
      failures += f.failed;
      std::fprintf(stderr,
                   "%-15s races %d failed %d | winner %.1f s, spread mean %.1f s max %.1f s | respawns/race %.2f | "
                   "place changes/race %.1f | overtakes begun/race %.1f | worst stall %.1f s, worst off route %.1f s\n",
                   names[track], f.races, f.failed, f.winnerSum / f.races, f.spreadSum / f.races, f.spreadMax,
                   f.respawns / f.races, f.placeChanges / f.races, f.overtakes / f.races, f.worstStall, f.worstOffRoute);
    }
  }
  state.counters["failed"] = failures;
  if (failures > 0) state.SkipWithError("some races did not end cleanly");
}
// {races per track, track (-1 = all)}
BENCHMARK(BM_RaceCampaign)->Args({50, -1})->Args({50, 0})->Args({50, 1})->Args({50, 2})->Args({50, 3})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
