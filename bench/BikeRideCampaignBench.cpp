// The random-ride campaign: 300 seeded ten-second rides on "TestGround" near
// the ramp, the slope and the wall (tests/bike/RandomRide.h). Every bike must
// end on its wheels; the run fails naming the first seeds that did not.
// Run alone with --benchmark_filter=BM_RandomRideCampaign.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/Log.h"
#include "tests/bike/RandomRide.h"

namespace {

void BM_RandomRideCampaign(benchmark::State& state) {
  const int rides = static_cast<int>(state.range(0));
  int stuck = 0, recovered = 0;
  for (auto _ : state) {
    kick::Log::SetEnabled(false);
    stuck = recovered = 0;
    for (int seed = 1; seed <= rides; ++seed) {
      kick::Engine engine;
      bikerides::RideResult r = bikerides::Ride(engine, unsigned(seed));
      recovered += r.recovered;
      if (!r.stuck) continue;
      if (++stuck <= 10)
        std::fprintf(stderr, "seed %d stuck: %s at %.1f %.1f %.1f\n", seed, r.why.c_str(), r.where.x, r.where.y,
                     r.where.z);
    }
    kick::Log::SetEnabled(true);
    std::fprintf(stderr, "%d of %d rides ended stuck off the wheels (%d more needed a key to get back on them)\n",
                 stuck, rides, recovered);
  }
  state.counters["rides"] = rides;
  state.counters["stuck"] = stuck;
  state.counters["recovered"] = recovered;
  if (stuck > 0) state.SkipWithError("bikes ended stuck off their wheels");
}
BENCHMARK(BM_RandomRideCampaign)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
