// Replay files: encoding and decoding cost, and the size per racer per
// minute of riding (the "bytes_per_racer_minute" counter).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "racing/ReplayFile.h"

namespace {

// One racer lapping a 1.2 km loop at race speed, leaning into its bends, with
// a little physics noise: a minute at 50 steps a second per racer.
ReplayRecording Minutes(int racers, int minutes) {
  ReplayRecording rec;
  rec.trackScene = "bench";
  std::mt19937 rng(3);
  std::normal_distribution<float> noise(0, 0.002f);
  int frames = minutes * 60 * 50;
  for (int r = 0; r < racers; ++r) {
    ReplayRacer racer;
    racer.racerName = "R" + std::to_string(r);
    for (int i = 0; i < frames; ++i) {
      float t = i * 0.02f, a = t * 0.2f + r;
      VehicleState s;
      s.Position = {190 * std::cos(a) + noise(rng), 0.45f + noise(rng), 190 * std::sin(a) + noise(rng)};
      s.Rotation = {noise(rng), std::sin(a / 2), noise(rng), std::cos(a / 2)};
      s.Velocity = {-38 * std::sin(a) + noise(rng), noise(rng), 38 * std::cos(a) + noise(rng)};
      s.AngularVelocity = {noise(rng), 0.2f + noise(rng), noise(rng)};
      s.Throttle = 1;
      s.Steer = 0.3f + noise(rng);
      racer.vehicleState.push_back(s);
      racer.motorbikeChassisState.push_back({{0, 0, 0.25f + noise(rng), 0.97f}});
    }
    rec.racers.push_back(std::move(racer));
  }
  return rec;
}

void BM_ReplayEncode(benchmark::State& state) {
  ReplayRecording rec = Minutes(10, 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string encoded = EncodeReplay(rec);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded);
  }
  state.counters["bytes_per_racer_minute"] = double(bytes) / 10;
}
BENCHMARK(BM_ReplayEncode)->Unit(benchmark::kMillisecond);

void BM_ReplayDecode(benchmark::State& state) {
  std::string encoded = EncodeReplay(Minutes(10, 1));
  for (auto _ : state) {
    std::string error;
    auto rec = DecodeReplay(encoded, error);
    benchmark::DoNotOptimize(rec);
  }
}
BENCHMARK(BM_ReplayDecode)->Unit(benchmark::kMillisecond);

}  // namespace
