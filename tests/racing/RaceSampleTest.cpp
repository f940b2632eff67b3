// A small seeded sample of the AI campaign (bench/RaceBenchCampaign.cpp runs
// the full one): ten riders, one lap of each of two tracks, everybody home.
#include "RaceFixture.h"
#include "bench/RaceBenchRun.h"

namespace kick::test {

TEST_F(RaceTest, SeededRacesEndWithEveryRiderHome) {
  engine.reset();  // the race brings its own engine
  for (int track : {1, 2}) {
    racebench::RaceSetup setup;
    setup.track = track;
    setup.laps = 1;
    setup.seed = 77;
    setup.limit = 400;
    racebench::RaceResult r = racebench::RunRace(setup);
    EXPECT_FALSE(r.timedOut) << track;
    ASSERT_EQ(r.racers.size(), 10u);
    for (auto& racer : r.racers) {
      EXPECT_TRUE(racer.finished) << track << " " << racer.name;
      EXPECT_LE(racer.longestStall, 10.5f) << track << " " << racer.name;
      EXPECT_LE(racer.longestOffRoute, 15) << track << " " << racer.name;
    }
  }
  engine = std::make_unique<Engine>();
}

}  // namespace kick::test
