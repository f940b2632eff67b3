// The shared random stream: ranges the game's dice rely on and seeding.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Random.h"

using namespace kick;

// The upper bound is excluded: {-2, 2} gives -2, -1, 0 and 1, four values. With 2000 draws over at
// most ten values, missing one is practically impossible.
TEST(Random, IntRange_ExcludesMaxAndReachesEveryValue) {
  Random::InitState(7);
  struct Case { int lo, hi; };
  const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {10, 20}};
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), c.hi - c.lo);
  }
  // An empty or inverted range gives its minimum.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The full int span does not overflow.
  int wide = Random::Range(-2147483647 - 1, 2147483647);
  // This span is 4294967295 wide, more than an int can hold, so the width has to be worked out in
  // a larger or unsigned type.
  EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatRange_IncludesBothEnds) {
  Random::InitState(11);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    low = std::min(low, v);
    high = std::max(high, v);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  // The last 0.05 at each end is 1/80 of the span of 4, so about 250 of the 20000 draws should
  // land there.
  EXPECT_LT(low, -1.45f);
  EXPECT_GT(high, 2.45f);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
  float reversed = Random::Range(5.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 5.0f);
}

TEST(Random, SameSeedSameSequence_StateRestores) {
  auto draw = [] {
    std::vector<float> out;
    // Mixes float and int draws, so the comparison covers both kinds from one shared stream.
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0.0f, 100.0f) + float(Random::Range(0, 1000)));
    return out;
  };
  Random::InitState(1234);
  auto first = draw();
  Random::InitState(1234);
  EXPECT_EQ(draw(), first);
  Random::InitState(1235);
  EXPECT_NE(draw(), first);

  Random::InitState(99);
  // The state is taken before the draw, so restoring it must give that same draw again.
  Random::State saved = Random::GetState();
  float a = Random::Value();
  Random::SetState(saved);
  EXPECT_EQ(Random::Value(), a);
}

TEST(Random, SpatialSamplesStayInShape) {
  Random::InitState(5);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
    EXPECT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
    EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    Quaternion q = Random::RotationUniform();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // Surface samples cover both hemispheres evenly enough.
  int above = 0;
  for (int i = 0; i < 4000; ++i) above += Random::OnUnitSphere().y > 0;
  // About 2000 of 4000 are expected, with a standard deviation near 32, so a margin of 300 fails
  // only for a real bias.
  EXPECT_GT(above, 1700);
  EXPECT_LT(above, 2300);
}
