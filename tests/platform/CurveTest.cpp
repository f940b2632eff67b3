// Keyed response curves: the bike's acceleration, steering, friction and lean
// responses are read through these.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Curve.h"

using namespace kick;

TEST(AnimationCurve, FlatTangentKeys_HitKeysEaseBetweenAndHoldOutside) {
  // The default acceleration response of the arcade bike.
  AnimationCurve curve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
  struct Case { float time, value; };
  const Case cases[] = {
      {-3, 1},     {0, 1},      {0.5f, 0.8f}, {1, 0.5f}, {7, 0.5f},
      // Flat tangents: halfway between two keys is the mean of their values.
      {0.25f, 0.9f}, {0.75f, 0.65f},
  };
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
  // Eases out of a key: close to the key the curve barely moves.
  EXPECT_NEAR(curve.Evaluate(0.01f), 1.0f, 1e-3f);
  EXPECT_GT(curve.Evaluate(0.1f), curve.Evaluate(0.2f));
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Slope tangents on both ends reproduce a straight line exactly.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
  EXPECT_EQ(line.Evaluate(-1), 0);
  EXPECT_EQ(line.Evaluate(3), 4);

  // A steep out tangent overshoots above the end value early in the segment.
  AnimationCurve steep{{0, 0, 0, 10}, {1, 1, 0, 0}};
  EXPECT_GT(steep.Evaluate(0.3f), 1.0f);
  // Hermite at t = 0.5 with slopes m0, m1: (v0 + v1) / 2 + (m0 - m1) * span / 8.
  AnimationCurve custom{{0, 0, 0, 2}, {2, 1, -1, 0}};
  EXPECT_NEAR(custom.Evaluate(1), 0.5f + (2 - (-1)) * 2 / 8.0f, 1e-5f);

  // An infinite tangent makes the segment a step.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 3, 0, inf}, {1, 7, 0, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 3);
  EXPECT_EQ(step.Evaluate(1), 7);
}

TEST(AnimationCurve, KeysSortedAddAndEdgeCases) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0);
  EXPECT_EQ(empty.Length(), 0);

  AnimationCurve single{{2, 5}};
  EXPECT_EQ(single.Evaluate(-10), 5);
  EXPECT_EQ(single.Evaluate(10), 5);

  AnimationCurve curve{{1, 10}, {0, 0}};
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.Keys()[0].time, 0);
  EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 20}), 1);
  EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 30}), -1);  // a key already sits there
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_NEAR(curve.Evaluate(0.5f), 20, 1e-5f);
  curve.RemoveKey(1);
  curve.RemoveKey(9);
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_TRUE(std::isfinite(curve.Evaluate(std::nanf(""))));

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4);
}
