#include "RaceFixture.h"
#include "bench/RaceBenchRun.h"
#include "racing/ProgressTracker.h"

namespace kick::test {

// The same seed, inputs and frame rate give the same race to the last bit
// of every position; a different frame rate is a different (valid) race.
TEST_F(RaceTest, SameSeedSameRace) {
  auto run = [&](uint32_t seed, float fps) {
    engine.reset();
    Input::Reset();
    Random::InitState(seed);
    engine = std::make_unique<Engine>();
    Race(Oval(), [](RaceManager& r) {
      r.totalRacers = 6;
      r.aiDifficulty = AiDifficulty::Hard;
    });
    Step(25, fps);
    std::vector<std::pair<std::string, Vector3>> out;
    for (Statistics* s : Racers()) {
      out.push_back({s->racerDetails.racerName, s->transform().position()});
      EXPECT_GT(s->GetComponent<ProgressTracker>()->progressDistance, 300) << s->racerDetails.racerName;  // it really ran
    }
    return out;
  };
  auto a = run(3, 60), b = run(3, 60), c = run(4, 60);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].first, b[i].first);
    EXPECT_EQ(a[i].second.x, b[i].second.x);
    EXPECT_EQ(a[i].second.y, b[i].second.y);
    EXPECT_EQ(a[i].second.z, b[i].second.z);
  }
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) differs = differs || a[i].second.x != c[i].second.x || a[i].first != c[i].first;
  EXPECT_TRUE(differs);
}

}  // namespace kick::test

namespace kick::test {

// What decides a race (the riders' targets and timers, progress, places and
// knock-outs) runs on the fixed step: the same seed gives the same race, the
// same finishing order and times, whether it is drawn at 30, 60 or 144 frames
// a second. Short races with few riders, one per race type that decides by
// different rules.
TEST_F(RaceTest, SameSeedSameRaceAtAnyFrameRate) {
  engine.reset();  // each race brings its own engine
  struct Case {
    const char* raceType;
    int track, opponents, laps;
    uint32_t seed;
  };
  const Case cases[] = {
      {"Circuit", 0, 3, 1, 21},
      {"LapKnockout", 1, 2, 1, 22},
      {"Elimination", 2, 2, 1, 23},
  };
  for (const Case& c : cases) {
    std::vector<racebench::RaceResult> runs;
    for (float fps : {60.0f, 30.0f, 144.0f}) {
      racebench::RaceSetup setup;
      setup.track = c.track;
      setup.raceType = c.raceType;
      setup.opponents = c.opponents;
      setup.laps = c.laps;
      setup.seed = c.seed;
      setup.fps = fps;
      setup.limit = 400;
      runs.push_back(racebench::RunRace(setup));
    }
    const racebench::RaceResult& base = runs[0];
    ASSERT_EQ(base.racers.size(), size_t(c.opponents + 1)) << c.raceType;
    for (size_t k = 1; k < runs.size(); ++k) {
      const racebench::RaceResult& r = runs[k];
      ASSERT_EQ(r.racers.size(), base.racers.size()) << c.raceType;
      for (size_t i = 0; i < base.racers.size(); ++i) {
        const racebench::RacerResult &a = base.racers[i], &b = r.racers[i];
        SCOPED_TRACE(std::string(c.raceType) + " at " + (k == 1 ? "30" : "144") + " fps, " + a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_TRUE(a.finished || a.knockedOut);
        EXPECT_EQ(a.finished, b.finished);
        EXPECT_EQ(a.knockedOut, b.knockedOut);
        EXPECT_NEAR(a.time, b.time, 0.005f);
        EXPECT_EQ(a.respawns, b.respawns);
      }
    }
  }
  engine = std::make_unique<Engine>();
}

}  // namespace kick::test
