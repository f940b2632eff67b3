// Whole races that show whether the racing is fair: a rider who only holds
// the throttle must not beat riders who steer.
#include <algorithm>

#include "RaceFixture.h"
#include "bench/RaceBenchRun.h"

namespace kick::test {

namespace {

// The player's place by finishing time among those who finished.
int PlayerPlace(const racebench::RaceResult& r) {
  float mine = 0;
  for (auto& racer : r.racers)
    if (racer.player) mine = racer.time;
  int place = 1;
  for (auto& racer : r.racers)
    if (!racer.player && racer.finished && racer.time < mine) ++place;
  return place;
}

}  // namespace

// Holding W with no steering lets the barriers steer the bike, and every
// touch of them costs speed: such a rider comes in among the last three of
// ten, on every track.
TEST_F(RaceTest, ThrottleOnlyRiderFinishesInTheLastThree) {
  engine.reset();  // the race brings its own engine
  for (int track = 0; track < 4; ++track) {
    racebench::RaceSetup setup;
    setup.track = track;
    setup.laps = 1;
    setup.seed = 5;
    setup.limit = 400;
    setup.autopilot = false;
    racebench::RaceResult r = racebench::RunRace(setup);
    ASSERT_EQ(r.racers.size(), 10u);
    for (auto& racer : r.racers) EXPECT_TRUE(racer.finished) << track << " " << racer.name;
    EXPECT_GE(PlayerPlace(r), 8) << "track " << track;
  }
  engine = std::make_unique<Engine>();
}

// Each track's checkpoint times come from measured laps: a rider of the
// autopilot's skill reaches every checkpoint in time, a throttle-only rider
// runs out of time on every track.
TEST_F(RaceTest, CheckpointTimesPassAGoodRideAndFailAPoorOne) {
  engine.reset();
  for (int track = 0; track < 4; ++track) {
    for (bool autopilot : {true, false}) {
      racebench::RaceSetup setup;
      setup.track = track;
      setup.raceType = "Checkpoints";
      setup.laps = 2;
      setup.seed = 9;
      setup.limit = 400;
      setup.autopilot = autopilot;
      racebench::RaceResult r = racebench::RunRace(setup);
      for (auto& racer : r.racers)
        if (racer.player) EXPECT_EQ(racer.knockedOut, !autopilot) << "track " << track << (autopilot ? " autopilot" : " throttle only");
    }
  }
  engine = std::make_unique<Engine>();
}

}  // namespace kick::test
