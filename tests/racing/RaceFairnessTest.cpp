// Whole races that show whether the racing is fair: a rider who only holds
// the throttle must not beat riders who steer.
#include <algorithm>
#include <string>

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

// One whole race per track and test, so the four tracks run side by side
// (a race takes tens of seconds under the sanitizers).
class RaceOnEveryTrack : public RaceTest, public ::testing::WithParamInterface<int> {};

// Holding W with no steering lets the barriers steer the bike, and every
// touch of them costs speed: such a rider comes in among the last three of
// ten, on every track.
TEST_P(RaceOnEveryTrack, ThrottleOnlyRiderFinishesInTheLastThree) {
  engine.reset();  // the race brings its own engine
  racebench::RaceSetup setup;
  setup.track = GetParam();
  setup.laps = 1;
  setup.seed = 5;
  setup.limit = 400;
  setup.autopilot = false;
  racebench::RaceResult r = racebench::RunRace(setup);
  ASSERT_EQ(r.racers.size(), 10u);
  for (auto& racer : r.racers) EXPECT_TRUE(racer.finished) << racer.name;
  EXPECT_GE(PlayerPlace(r), 8);
  engine = std::make_unique<Engine>();
}

// Each track's checkpoint times come from measured laps: a rider of the
// autopilot's skill reaches every checkpoint in time, a throttle-only rider
// runs out of time on every track.
TEST_P(RaceOnEveryTrack, CheckpointTimesPassAGoodRideAndFailAPoorOne) {
  engine.reset();
  for (bool autopilot : {true, false}) {
    racebench::RaceSetup setup;
    setup.track = GetParam();
    setup.raceType = "Checkpoints";
    setup.laps = 2;
    setup.seed = 9;
    setup.limit = 400;
    setup.autopilot = autopilot;
    racebench::RaceResult r = racebench::RunRace(setup);
    for (auto& racer : r.racers) {
      if (racer.player) {
        EXPECT_EQ(racer.knockedOut, !autopilot) << (autopilot ? "autopilot" : "throttle only");
      }
    }
  }
  engine = std::make_unique<Engine>();
}

// A knock between racers at speed used to tip a bike over its front wheel
// until its suspension threw it over the barrier (in these seeded races,
// riders of the field landed outside the barriers): every rider now stays
// between them.
TEST_F(RaceTest, KnockedRidersStayBetweenTheBarriers) {
  engine.reset();
  for (uint32_t seed : {7001u, 7002u, 7006u}) {
    racebench::RaceSetup setup;
    setup.track = 0;
    setup.laps = 2;
    setup.seed = seed;
    setup.limit = 400;
    racebench::RaceResult r = racebench::RunRace(setup);
    for (auto& racer : r.racers) EXPECT_EQ(racer.outsideBarriers, 0) << "seed " << seed << ", " << racer.name;
  }
  engine = std::make_unique<Engine>();
}

// The difficulty is felt: the autopilot (a rider of Medium skill) wins most
// races against Easy riders and hardly any against Hard ones, and the Hard
// field comes in well ahead of the Easy one.
TEST_F(RaceTest, MediumRiderWinsAgainstEasyAndLosesAgainstHard) {
  engine.reset();
  struct Tally {
    int wins = 0;
    double field = 0;  // the AI riders' mean finishing time, summed over the races
  };
  auto run = [](const char* difficulty) {
    Tally t;
    for (uint32_t seed : {7103u, 7104u, 7105u, 7106u}) {
      racebench::RaceSetup setup;
      setup.track = 1;
      setup.laps = 1;
      setup.seed = seed;
      setup.difficulty = difficulty;
      setup.limit = 400;
      racebench::RaceResult r = racebench::RunRace(setup);
      t.wins += PlayerPlace(r) == 1;
      double sum = 0;
      int n = 0;
      for (auto& racer : r.racers)
        if (!racer.player && racer.finished) sum += racer.time, ++n;
      t.field += n ? sum / n : 0;
    }
    return t;
  };
  Tally easy = run("Easy"), hard = run("Hard");
  EXPECT_GE(easy.wins, 3);
  EXPECT_LE(hard.wins, 1);
  EXPECT_GT(easy.field / 4, hard.field / 4 + 3);
  engine = std::make_unique<Engine>();
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceOnEveryTrack, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

}  // namespace kick::test
