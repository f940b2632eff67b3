// How much the AI difficulty matters: seeded circuit races on every track, the
// player's bike on autopilot (a rider of Medium skill) against 9 AI riders of
// each difficulty in turn. Prints, per track and difficulty, how often the
// autopilot wins, its mean place, the mean gap between its finishing time and
// the AI winner's (positive: the AI came in first) and the AI field's mean
// time; and how many races had a rider land outside the barriers. Run alone:
//   kickstand_bench --benchmark_filter=BM_RaceDifficulty
// (the argument is the number of races per track and difficulty).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/RaceBenchRun.h"

namespace {

void BM_RaceDifficulty(benchmark::State& state) {
  const int perCell = static_cast<int>(state.range(0));
  const int onlyTrack = static_cast<int>(state.range(1));
  const char* names[] = {"Coastline", "Hairpin Valley", "Ridge Jumps", "Grand Tour"};
  const char* difficulties[] = {"Easy", "Medium", "Hard"};
  int outsideRaces = 0, races = 0;
  for (auto _ : state) {
    for (int track = 0; track < 4; ++track) {
      if (onlyTrack >= 0 && track != onlyTrack) continue;
      for (int d = 0; d < 3; ++d) {
        int wins = 0, placeSum = 0, counted = 0;
        double gapSum = 0, fieldSum = 0;
        for (int i = 0; i < perCell; ++i) {
          racebench::RaceSetup setup;
          setup.track = track;
          setup.laps = 2;
          setup.seed = uint32_t(7000 + 100 * track + i);
          setup.difficulty = difficulties[d];
          setup.limit = 1200;
          racebench::RaceResult r = racebench::RunRace(setup);
          ++races;
          float mine = 0, bestAi = 1e9f, field = 0;
          int aiFinished = 0, outside = 0;
          for (auto& racer : r.racers) {
            outside += racer.outsideBarriers;
            if (racer.player) {
              mine = racer.finished ? racer.time : 1e9f;
            } else if (racer.finished) {
              bestAi = std::min(bestAi, racer.time);
              field += racer.time;
              ++aiFinished;
            }
          }
          if (outside > 0) ++outsideRaces;
          int place = 1;
          for (auto& racer : r.racers)
            if (!racer.player && racer.finished && racer.time < mine) ++place;
          if (mine >= 1e9f || aiFinished == 0) continue;
          ++counted;
          wins += place == 1;
          placeSum += place;
          gapSum += mine - bestAi;
          fieldSum += field / aiFinished - mine;
        }
        std::fprintf(stderr, "%-15s %-6s races %d | autopilot wins %d, mean place %.1f | gap to the AI winner %+.1f s | AI field %+.1f s\n",
                     names[track], difficulties[d], counted, wins, counted ? double(placeSum) / counted : 0.0,
                     counted ? gapSum / counted : 0.0, counted ? fieldSum / counted : 0.0);
      }
    }
  }
  std::fprintf(stderr, "races with a rider outside the barriers: %d of %d\n", outsideRaces, races);
  state.counters["outside"] = outsideRaces;
}
// {races per track and difficulty, track (-1 = all)}
BENCHMARK(BM_RaceDifficulty)->Args({12, -1})->Args({12, 0})->Args({12, 1})->Args({12, 2})->Args({12, 3})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
