#include "RaceFixture.h"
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
