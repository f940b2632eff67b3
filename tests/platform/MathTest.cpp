// The vector, rotation and scalar helpers the bike, camera and AI code lean on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Color.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

using namespace kick;

namespace {

// Compares component by component, so a failure names the axis. The default tolerance absorbs
// float rounding; results that must be exact are compared with EXPECT_EQ instead.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// ---- Vector3 ----

TEST(Vector3, Normalized_ZeroAtOrBelowThreshold) {
  // A length of 1e-5 or less counts as zero and gives exactly the zero vector, so noise is never
  // blown up into a direction. A length of 2e-5 is already normalized to 1.
  struct Case { Vector3 v; bool zero; };
  const Case cases[] = {
      {{0, 0, 0}, true},
      {{1e-5f, 0, 0}, true},
      {{0, 0.9e-5f, 0}, true},
      {{2e-5f, 0, 0}, false},
      {{3, 4, 0}, false},
  };
  for (const auto& c : cases) {
    Vector3 n = c.v.Normalized();
    if (c.zero) {
      EXPECT_EQ(n, Vector3::Zero()) << c.v.x << " " << c.v.y;
    } else {
      EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-6f);
    }
  }
  ExpectNear(Vector3{3, 4, 0}.Normalized(), {0.6f, 0.8f, 0});
}

TEST(Vector3, CrossFollowsLeftHandedAxes) {
  // With x right, y up, z forward: up x forward = right, forward x right = up.
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  // The three checks go once round the axes, so swapped arguments or a flipped sign in any one
  // component would show.
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Vector3, ProjectOnPlane_RemovesNormalComponent_UnchangedForZeroNormal) {
  // The normal needn't be unit length. The dot product is 10 and the normal's squared length is 4,
  // so 2.5 times the normal, {0, 5, 0}, is taken away.
  ExpectNear(Vector3::ProjectOnPlane({3, 5, -2}, {0, 2, 0}), {3, 0, -2});
  ExpectNear(Vector3::ProjectOnPlane({1, 1, 0}, {1, 1, 0}), {0, 0, 0});
  // A zero normal has no direction to divide by. Projecting onto the plane then returns the input,
  // while projecting onto the vector returns zero.
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 5, -2}, Vector3::Zero()), (Vector3{3, 5, -2}));
  ExpectNear(Vector3::Project({3, 5, -2}, {0, 10, 0}), {0, 5, 0});
  EXPECT_EQ(Vector3::Project({3, 5, -2}, Vector3::Zero()), Vector3::Zero());
}

TEST(Vector3, MoveTowards_StepsByAtMostMaxDeltaAndLandsExactly) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
  // The distance is sqrt(1 + 4 + 4) = 3, equal to the allowed step, so the target itself is
  // returned. The next case has 1 left and must not run on to 12.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 2, 2}, 3), (Vector3{1, 2, 2}));
  EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), (Vector3{10, 0, 0}));
}

TEST(Vector3, Angle_UnsignedDegrees_ZeroForZeroVector) {
  struct Case { Vector3 a, b; float degrees; };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{0, 1, 0}, {1, 0, 0}, 90},
      {{2, 0, 0}, {5, 0, 0}, 0},
      {{0, 0, 0}, {1, 0, 0}, 0},
      {{1e-9f, 0, 0}, {0, 1e-9f, 0}, 0},  // product of lengths below 1e-15
  };
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.degrees, 1e-3f);
  // The third argument is the axis that decides the sign. Turning from forward to right about up
  // is positive, which matches positive yaw in the quaternion tests.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-3f);
}

TEST(Vector3, SmoothDamp_ConvergesWithoutOvershoot) {
  Vector3 current{0, 0, 0};
  Vector3 target{10, -5, 2};
  // SmoothDamp reads and updates this on each call, so the same variable must be carried from
  // frame to frame for the motion to stay smooth.
  Vector3 velocity;
  float lastDistance = Vector3::Distance(current, target);
  for (int i = 0; i < 200; ++i) {
    current = Vector3::SmoothDamp(current, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    // The target is above the start in x and below it in y, so overshoot is checked from both
    // directions.
    EXPECT_LE(current.x, target.x);
    EXPECT_GE(current.y, target.y);
    float d = Vector3::Distance(current, target);
    EXPECT_LE(d, lastDistance + 1e-5f);
    lastDistance = d;
  }
  EXPECT_LT(lastDistance, 1e-3f);
}

TEST(Vector3, SmoothDamp_RespectsMaxSpeedAndIgnoresZeroTime) {
  Vector3 velocity;
  Vector3 p = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 0.1f, 5, 0.1f);
  // At 5 units per second for 0.1 s the move may cover at most 0.5 of the 100 units.
  EXPECT_LE(p.x, 5 * 0.1f + 1e-4f);
  Vector3 v{1, 2, 3};
  // With no elapsed time, deriving a velocity would mean dividing by zero. A NaN left in v would
  // spoil all later calls that reuse it.
  Vector3 same = Vector3::SmoothDamp({4, 4, 4}, {4, 4, 4}, v, 0.1f, Mathf::Infinity, 0);
  EXPECT_EQ(same, (Vector3{4, 4, 4}));
  EXPECT_FALSE(std::isnan(v.x));
}

TEST(Vector3, Slerp_TurnsDirectionAndBlendsLength) {
  ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  // Length is blended apart from direction: halfway between 2 and 4 is 3.
  EXPECT_NEAR(Vector3::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f).Magnitude(), 3, 1e-4f);
  ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f), {0, 1, 0});  // clamped
  Vector3 half = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);  // opposite: still unit, perpendicular
  EXPECT_NEAR(half.Magnitude(), 1, 1e-4f);
  // Opposite directions have no single shortest arc, so the test accepts any perpendicular halfway
  // direction instead of naming one.
  EXPECT_NEAR(Vector3::Dot(half, {1, 0, 0}), 0, 1e-4f);
}

TEST(Vector3, ClampReflectLerpMinMax) {
  // The length is 50, so the vector is scaled by 5/50. The shorter vector in the next check must
  // come back exactly unchanged.
  ExpectNear(Vector3::ClampMagnitude({30, 40, 0}, 5), {3, 4, 0});
  EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 5), (Vector3{1, 0, 0}));
  // Only the part along the normal is reversed, so y goes from -1 to 1 and x stays.
  ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0});
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 10, 10}, 1.5f), (Vector3{10, 10, 10}));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 10, 10}, 1.5f), (Vector3{15, 15, 15}));
  EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
  EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), (Vector3{3, 5, -1}));
  Vector3 v{1, 2, 3};
  v[1] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 11);
}

// ---- Quaternion ----

TEST(Quaternion, PositiveYawTurnsForwardTowardRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());  // pitch: nose down
  // Positive roll lifts the right axis up. Together with yaw and pitch above, this fixes the sign
  // of all three Euler angles.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // A product applies its rightmost factor first, so the turn about forward comes before pitch,
  // and yaw comes last. Euler takes its arguments as x, y, z, hence (20, 30, 10).
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                        Quaternion::AngleAxis(10, Vector3::Forward());
  EXPECT_TRUE(Quaternion::Euler(20, 30, 10) == composed);
}

TEST(Quaternion, EulerAngles_RoundTripAndRange) {
  for (int x = -180; x <= 180; x += 15)
    for (int y = -360; y <= 360; y += 30)
      for (int z = -180; z <= 180; z += 45) {
        Quaternion q = Quaternion::Euler(float(x), float(y), float(z));
        Vector3 e = q.EulerAngles();
        // Angles are reported from 0 up to but not including 360, so -10 comes back as 350.
        for (float c : {e.x, e.y, e.z}) {
          EXPECT_GE(c, 0.0f);
          EXPECT_LT(c, 360.0f);
        }
        // Compares rotations rather than angles because several angle triples can describe one
        // rotation. At a pitch of 90 or -90, which this grid includes, yaw and roll turn about the
        // same axis.
        EXPECT_TRUE(Quaternion::Euler(e) == q) << x << " " << y << " " << z;
      }
  ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
  ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
  ExpectNear(Quaternion::Identity().EulerAngles(), {0, 0, 0});
}

TEST(Quaternion, LookRotation_PointsForwardKeepsUp) {
  struct Case { Vector3 forward; float yaw; };
  // The last case points equally left and forward, a yaw of -45, which is reported as 315.
  const Case cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 1}, 315}};
  for (const auto& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward);
    ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
    EXPECT_NEAR(q.EulerAngles().y, c.yaw, 1e-3f);
    EXPECT_GT((q * Vector3::Up()).y, 0.99f);
  }
  Quaternion tilted = Quaternion::LookRotation({0, 1, 1});
  ExpectNear(tilted * Vector3::Forward(), Vector3{0, 1, 1}.Normalized());
  EXPECT_NEAR(tilted.EulerAngles().x, 315, 1e-3f);  // looking up is a negative pitch
  // A zero direction can't be looked along, so the identity is returned.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
  // Up parallel to forward still gives a rotation that looks the right way.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(Quaternion, FromToRotation_IncludingOpposite) {
  struct Case { Vector3 from, to; };
  // The second and third pairs are opposite, so their cross product is zero and yields no rotation
  // axis; another perpendicular axis is needed. The fourth pair is equal and must not turn at all.
  const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
                        {{0, 1, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 0, 1}}};
  for (const auto& c : cases) ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
}

TEST(Quaternion, InverseSlerpAngleRotateTowards) {
  Quaternion q = Quaternion::Euler(10, 70, -30);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
  // q and -q are the same rotation.
  Quaternion negated{-q.x, -q.y, -q.z, -q.w};
  EXPECT_TRUE(q == negated);
  EXPECT_NEAR(Quaternion::Angle(q, negated), 0, 1e-3f);

  Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(half.EulerAngles().y, 45, 1e-3f);
  // The blend factor is clamped, so 3 gives the end rotation and not 270 degrees.
  EXPECT_TRUE(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 3) == Quaternion::Euler(0, 90, 0));
  // The short way: from yaw 10 to yaw 350 passes through 0, not 180.
  EXPECT_NEAR(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f).EulerAngles().y, 0, 1e-3f);
  EXPECT_NEAR(Quaternion::Lerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f).EulerAngles().y, 0, 1e-3f);

  Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30);
  EXPECT_NEAR(step.EulerAngles().y, 30, 1e-3f);
  // The allowed 500 degrees exceed the 90 that remain, so the result stops at the target.
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 500) ==
              Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, AngleAxisWithZeroAxisIsIdentity) {
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::Zero()) == Quaternion::Identity());
  float degrees = 0;
  Vector3 axis;
  // The axis has length 2 and is normalized before use. Otherwise the angle read back wouldn't be
  // 40, nor the axis a unit vector.
  Quaternion::AngleAxis(40, {0, 2, 0}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 40, 1e-3f);
  ExpectNear(axis, Vector3::Up());
}

// ---- Mathf ----

TEST(Mathf, LerpAngle_TakesTheShortWayAcrossZero) {
  struct Case { float a, b, t, expected; };
  // The result is the start plus the short difference and isn't wrapped: 350 to 10 differs by 20,
  // so halfway is 360 rather than 0. Likewise 0 to 270 ends at -90.
  const Case cases[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},   {0, 270, 1, -90},  {0, 90, 0.5f, 45},
      {0, 180, 1, 180},     {0, -180, 1, 180},    {170, -170, 0.5f, 180}, {0, 90, 2, 90},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f) << c.a << "->" << c.b;
}

TEST(Mathf, DeltaAngleFoldsIntoHalfOpenRange) {
  struct Case { float from, to, delta; };
  // Differences lie above -180 and up to 180 inclusive, so a half turn is positive whichever way
  // it is given. One degree more, 181, becomes -179.
  const Case cases[] = {{0, 180, 180}, {0, -180, 180}, {0, 181, -179}, {350, 10, 20}, {10, 350, -20}, {0, 720, 0}, {0, -90, -90}};
  for (const auto& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f);
}

TEST(Mathf, MoveTowardsAndAngleVariant) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  // The remaining turn is 20 degrees, less than the 50 allowed, so the target is returned as
  // given, 10 and not 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
}

TEST(Mathf, SmoothDamp_ConvergesWithoutOvershootFromEitherSide) {
  for (float start : {0.0f, 20.0f}) {
    float value = start, velocity = 0, target = 10;
    for (int i = 0; i < 300; ++i) {
      value = Mathf::SmoothDamp(value, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
      // The bound depends on the side the value started from: coming from 0 it may not pass above
      // 10, and from 20 it may not drop below.
      if (start < target) EXPECT_LE(value, target);
      else EXPECT_GE(value, target);
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
  float velocity = 3;
  EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.1f, Mathf::Infinity, 0), 5);
  EXPECT_FALSE(std::isnan(velocity));
  float v2 = 0;
  EXPECT_LE(Mathf::SmoothDamp(0, 100, v2, 0.1f, 10, 0.1f), 1.0f + 1e-4f);  // 10 units/s for 0.1 s
}

TEST(Mathf, RoundingGoesHalfToEven) {
  struct Case { float in; int rounded; };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Adding a half and flooring
  // would turn 2.5 into 3.
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                        {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.rounded) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), float(c.rounded)) << c.in;
  }
  // Casting NaN or an out-of-range float to int is undefined in C++, so these inputs need handling
  // before the cast: NaN becomes 0 and large values stop at the int maximum.
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
  // 0.125 and 0.375 are exact in binary, so scaling by 100 gives true ties: 12.5 goes to the even
  // 12, and 37.5 to the even 38.
  EXPECT_DOUBLE_EQ(Mathf::RoundToDecimals(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Mathf::RoundToDecimals(0.375, 2), 0.38);
  EXPECT_DOUBLE_EQ(Mathf::RoundToDecimals(12.3456, 2), 12.35);
}

TEST(Mathf, ClampLerpRepeatPingPongSign) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(-0.2f), 0);
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  // An empty range would divide by zero, so the result is 0.
  EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
  // The result is never negative, unlike that of fmod, which would give -1 here.
  EXPECT_NEAR(Mathf::Repeat(-1, 360), 359, 1e-4f);
  EXPECT_NEAR(Mathf::Repeat(725, 360), 5, 1e-4f);
  // The value climbs to 2 and comes back down, so 3 maps to 1. A full cycle is 4 long, so 5 also
  // maps to 1.
  EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-5f);
  EXPECT_NEAR(Mathf::PingPong(5, 2), 1, 1e-5f);
  // Zero counts as positive, so multiplying by the sign never wipes out a value.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, PerlinNoise_InUnitRangeSmoothAndRepeatable) {
  float last = Mathf::PerlinNoise(-50, 3.3f);
  float low = 1, high = 0;
  for (int i = 1; i < 20000; ++i) {
    // Computed from the index rather than summed, so rounding errors don't build up over the 20000
    // samples.
    float x = -50 + i * 0.01f;
    float n = Mathf::PerlinNoise(x, 3.3f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_LT(std::fabs(n - last), 0.05f) << x;  // a small step in, a small step out
    low = std::min(low, n);
    high = std::max(high, n);
    last = n;
  }
  // A constant function would pass the range and smoothness checks, so the noise must also reach
  // both low and high values.
  EXPECT_LT(low, 0.3f);  // it does wander
  EXPECT_GT(high, 0.7f);
  EXPECT_EQ(Mathf::PerlinNoise(12.34f, 5.67f), Mathf::PerlinNoise(12.34f, 5.67f));
  // Swapping the coordinates must change the value, so the noise isn't mirrored across the
  // diagonal.
  EXPECT_NE(Mathf::PerlinNoise(12.34f, 5.67f), Mathf::PerlinNoise(5.67f, 12.34f));
  float huge = Mathf::PerlinNoise(1e7f + 0.5f, -3e6f);
  EXPECT_GE(huge, 0.0f);
  EXPECT_LE(huge, 1.0f);
}

TEST(Color, LerpClampsAndNamedColours) {
  Color mid = Color::Lerp(Color::Black(), Color::White(), 0.5f);
  EXPECT_EQ(mid, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 2), Color::Blue());
  EXPECT_EQ(Color::Clear().a, 0);
  // A default colour is opaque, while Clear has zero alpha.
  EXPECT_EQ(Color{}.a, 1);
}

TEST(Mathf, MixedIntAndFloatArgumentsGoThroughFloat) {
  float speed = 1.7f;
  // With an int value type chosen from the bounds, 1.7 would be cut to 1 before clamping and hide
  // the loss. The 0.5 case exposes it, since truncation would give 0.
  EXPECT_EQ(Mathf::Clamp(speed, 0, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(0.5, 0, 1), 0.5f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);  // all ints stay int
  EXPECT_EQ(Mathf::Max(speed, 2), 2.0f);
  // The smaller value is the float, so converting to int would return 2 instead of 2.5.
  EXPECT_EQ(Mathf::Min(3, 2.5f), 2.5f);
  EXPECT_EQ(Mathf::Abs(-2.5), 2.5f);
  EXPECT_EQ(Mathf::Abs(-3), 3);
}
