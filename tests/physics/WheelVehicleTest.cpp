// The wheel collider as vehicles use it: braking and parking on slopes,
// standing still without jitter, spawning and retuning without a kick, stiff
// dampers on light wheels, and odd settings that must not break the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WheelFixture.h"
#include "platform/Log.h"
#include "platform/physics/SprungMass.h"

namespace kick::test {

using namespace wheeltest;

namespace {
// One NaN or infinite component is enough to fail, which shows a body that has blown up.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The car is built in the slope's own frame, 0.5 above its surface, so it starts at rest height
// along the normal. At 25 degrees the slope pulls with 1000 * 9.81 * sin 25, about 4150 N, or some
// 360 Nm per wheel, well below the brake torque of 3000. The case with 100000 checks that a far
// stronger brake does not shake the car loose.
TEST_F(WheelTest, Brake_HoldsAParkedCarOnASlope) {
  struct Case {
    float degrees, torque;
  } cases[] = {{3, 3000}, {10, 3000}, {10, 100000}, {25, 3000}};
  for (auto c : cases) {
    Slope(c.degrees, Vector3::Right());  // nose uphill
    Quaternion q = Quaternion::AngleAxis(c.degrees, Vector3::Right());
    Car car = MakeCar(q * Vector3{0, CarRestHeight(), 0}, 0.5f, q);
    for (auto* w : car.all) w->brakeTorque(c.torque);
    Steps(100);
    Vector3 parked = car.body->position();
    Steps(250);
    EXPECT_LT(Vector3::Distance(car.body->position(), parked), 0.01f) << c.degrees << " " << c.torque;
    for (auto* w : car.all) EXPECT_EQ(w->rpm(), 0) << c.degrees;
    DestroyImmediate(&car.body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(WheelTest, Brake_LocksTheWheelsAndFinishesTheStop) {
  Ground(0, {1000, 1, 1000});
  Car car = MakeCar({0, CarRestHeight(), -400});
  Steps(20);
  car.body->velocity({0, 0, 20});
  Steps(1);
  for (auto* w : car.all) w->brakeTorque(3000);
  bool checkedSliding = false;
  // Step at which the car came to rest; -1 means not yet and keeps the loop going.
  int stopped = -1;
  for (int i = 0; i < 400 && stopped < 0; ++i) {
    Steps(1);
    float speed = ForwardSpeed(car);
    if (!checkedSliding && speed < 10) {
      checkedSliding = true;
      for (auto* w : car.all) {
        EXPECT_EQ(w->rpm(), 0);  // locked
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, 1, 1e-3f);  // sliding, and forward
      }
    }
    if (std::fabs(speed) < 0.01f) stopped = i;
  }
  EXPECT_TRUE(checkedSliding);
  // Locked tyres on the curve's asymptote (0.5 g) stop from 20 m/s in about 4 s.
  ASSERT_GE(stopped, 0);
  // Four seconds are about 204 steps, so 300 leaves nearly half as much again; a car creeping
  // through the last stretch would exceed it.
  EXPECT_LT(stopped, 300);
  Vector3 at = car.body->position();
  Steps(100);
  EXPECT_LT(Vector3::Distance(car.body->position(), at), 0.01f);
}

TEST_F(WheelTest, Brake_RollingBackwardsReportsBrakingSlip) {
  Ground(0, {1000, 1, 1000});
  Car car = MakeCar({0, CarRestHeight(), 0});
  Steps(20);
  car.body->velocity({0, 0, -8});
  Steps(5);
  for (auto* w : car.all) w->brakeTorque(3000);
  Steps(3);
  // Three braked steps take off only about 0.6 m/s even at 1 g, so the car is still rolling
  // backwards when the slip is read.
  ASSERT_LT(ForwardSpeed(car), -3);
  for (auto* w : car.all) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, 1, 1e-3f);  // braking is positive whichever way the car rolls
  }
  // Spinning backwards faster than the ground passes is wheelspin: negative.
  for (auto* w : car.all) w->brakeTorque(0);
  car.rearLeft->motorTorque(-20000);
  Steps(3);
  WheelHit hit;
  ASSERT_TRUE(car.rearLeft->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -0.4f);
}

TEST_F(WheelTest, AtRest_NoJitterAfterANudgeOrParkedAcrossABank) {
  // nudge is a sideways speed added after settling, settle the number of steps before measuring.
  // On the steepest bank the centre of mass, 0.8 above the ground, shifts 0.8 * tan 35 = 0.56
  // towards the lower wheels and leaves the upper ones (0.8 - 0.56) / 1.6 = 0.15 of the weight.
  struct Case {
    const char* name;
    float bankDegrees, halfTrack, nudge;
    int settle;
  } cases[] = {{"nudged car", 0, 0.8f, 0.01f, 100},
               {"nudged narrow four-wheel bike", 0, 0.3f, 0.01f, 100},
               {"parked across a 10 degree bank", 10, 0.8f, 0, 100},
               {"parked across a 20 degree bank", 20, 0.8f, 0, 100},
               // The uphill wheels carry a seventh of the weight and slide; the downhill ones hold.
               {"parked across a 35 degree bank", 35, 0.8f, 0, 300}};
  for (auto c : cases) {
    Slope(c.bankDegrees, Vector3::Forward());
    Quaternion q = Quaternion::AngleAxis(c.bankDegrees, Vector3::Forward());
    Car car = MakeCar(q * Vector3{0, CarRestHeight(), 0}, 0.5f, q, c.halfTrack);
    Steps(c.settle);
    car.body->velocity(car.body->velocity() + car.body->transform().right() * c.nudge);
    Vector3 parked = car.body->position();
    float loads[4], worstJump = 0;
    // The loads before the loop are the baseline, so a jump in the first step after the nudge
    // counts too.
    for (int k = 0; k < 4; ++k) loads[k] = Load(car.all[k]);
    for (int i = 0; i < 250; ++i) {
      Steps(1);
      for (int k = 0; k < 4; ++k) {
        float now = Load(car.all[k]);
        worstJump = std::max(worstJump, std::fabs(now - loads[k]));
        loads[k] = now;
      }
    }
    EXPECT_LT(worstJump, 50) << c.name;  // newtons from one step to the next
    EXPECT_LT(Vector3::Distance(car.body->position(), parked), 0.01f) << c.name;
    EXPECT_LT(car.body->velocity().Magnitude(), 0.002f) << c.name;
    DestroyImmediate(&car.body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(WheelTest, AtRest_ParkedCarMovedFromOutsideStaysWhereItIsPut) {
  Slope(10, Vector3::Forward());
  Quaternion q = Quaternion::AngleAxis(10, Vector3::Forward());
  Car car = MakeCar(q * Vector3{0, CarRestHeight(), 0}, 0.5f, q);
  for (auto* w : car.all) w->brakeTorque(3000);
  Steps(100);
  // Another spot on the same bank at the same height above its surface, so the springs need no new
  // compression there.
  const Vector3 respawn = q * Vector3{-5, CarRestHeight(), 8};
  car.body->transform().position(respawn);
  // A move through the transform keeps the velocity, so both speeds are cleared by hand.
  car.body->velocity({});
  car.body->angularVelocity({});
  float fastest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    // The peak is tracked because a short tug could be over before the final checks.
    fastest = std::max(fastest, car.body->velocity().Magnitude());
  }
  EXPECT_LT(fastest, 0.08f);  // no tug back towards where it was parked
  EXPECT_LT(Vector3::Distance(car.body->position(), respawn), 0.01f);
  EXPECT_LT(car.body->velocity().Magnitude(), 0.002f);
}

TEST_F(WheelTest, Steering_FullLockAtWalkingPaceDoesNotJitter) {
  Ground(0, {400, 1, 400});
  Car car = MakeCar({0, CarRestHeight(), 0});
  Steps(20);
  car.frontLeft->steerAngle(40);
  car.frontRight->steerAngle(40);
  car.body->velocity({0, 0, 1.4f});
  // Two seconds let the jolt of the sudden start at full lock die down before the loads are
  // compared.
  Steps(100);
  float loads[4], worstJump = 0;
  for (int k = 0; k < 4; ++k) loads[k] = Load(car.all[k]);
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    for (int k = 0; k < 4; ++k) {
      float now = Load(car.all[k]);
      worstJump = std::max(worstJump, std::fabs(now - loads[k]));
      loads[k] = now;
    }
  }
  EXPECT_LT(worstJump, 150);
}

TEST_F(WheelTest, Spawn_AtRestHeightDoesNotHop) {
  struct Case {
    bool bike;
  } cases[] = {{false}, {true}};
  for (auto c : cases) {
    Ground(0);
    Rigidbody* body = nullptr;
    float rest = 0;
    if (c.bike) {
      // A centre of mass at z = 0 gives both wheels the same load, so the bike stays level at 0.32
      // + 0.1 = 0.42.
      body = MakeBike({0, BikeRestHeight(), 0}, {0, 0.1f, 0}).body;
      rest = BikeRestHeight();
    } else {
      body = MakeCar({0, CarRestHeight(), 0}).body;
      rest = CarRestHeight();
    }
    float highest = rest, lowest = rest;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      highest = std::max(highest, body->position().y);
      lowest = std::min(lowest, body->position().y);
    }
    EXPECT_LT(highest - rest, 0.01f) << (c.bike ? "bike" : "car");
    EXPECT_LT(rest - lowest, 0.01f) << (c.bike ? "bike" : "car");
    DestroyImmediate(&body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(WheelTest, Retune_RaisingTheFrontSuspensionInOneStepDoesNotFlip) {
  Ground(0, {400, 1, 400});
  Car car = MakeCar({0, CarRestHeight(0.5f, 0.4f), 0}, 0.5f, Quaternion::Identity(), 0.8f, 0.4f);
  Steps(50);
  // The front wheels' rest extension grows from 0.2 to 0.6 in one step. The front mounts then
  // belong at 0.35 + 0.6 = 0.95 and the rear ones at 0.55, a rise of 0.4 over the 3 m wheelbase:
  // about 0.13 for the forward check below, with up.y still near 0.99.
  car.frontLeft->suspensionDistance(1.2f);
  car.frontRight->suspensionDistance(1.2f);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    lowest = std::min(lowest, car.body->transform().up().y);
    highest = std::max(highest, car.body->position().y);
  }
  EXPECT_GT(lowest, 0.9f);
  EXPECT_LT(highest, 1.5f);
  EXPECT_GT(car.body->transform().up().y, 0.98f);
  // The nose now sits on the longer front travel.
  EXPECT_GT(Vector3::Dot(car.body->transform().forward(), Vector3::Up()), 0.05f);
}

TEST_F(WheelTest, Damper_StiffOnALightWheelStaysStable) {
  // The centre of mass 0.45 m forward leaves the rear wheel under 45 kg.
  Ground(0);
  // The rear share is (0.7 - 0.45) / 1.4 = 0.18, about 27 kg. Over a step of 0.02 a damper of 4500
  // applied as it stands would change the speed by 4500 * 0.02 / 27 = 3.3 times itself, so the
  // wheel would overshoot and the bounce would grow.
  Bike bike = MakeBike({0, BikeRestHeight(), 0}, {0, 0.1f, 0.45f}, 150);
  for (int i = 0; i < 250; ++i) Steps(1);
  EXPECT_LT(bike.rear->sprungMass(), 45);
  EXPECT_TRUE(Finite(bike.body->position()));
  EXPECT_GT(bike.body->transform().up().y, 0.99f);
  EXPECT_NEAR(bike.body->position().y, BikeRestHeight(), 0.02f);
  EXPECT_LT(bike.body->velocity().Magnitude(), 0.01f);
}

TEST_F(WheelTest, Settings_ZeroRadiusIsClampedWithAWarning) {
  Ground(0);
  // Has to exist before the radius is set, or the warning would go by unrecorded.
  LogCapture log;
  Car car = MakeCar({0, CarRestHeight(), 0});
  for (auto* w : car.all) w->radius(0);
  EXPECT_TRUE(log.Contains("radius"));
  EXPECT_GT(car.frontLeft->radius(), 0);
  Steps(100);
  EXPECT_TRUE(Finite(car.body->position()));
  EXPECT_TRUE(Finite(car.body->velocity()));
  EXPECT_TRUE(std::isfinite(car.frontLeft->rpm()));
}

TEST_F(WheelTest, Suspension_ZeroTravelStillCarries) {
  Ground(0);
  // With no travel the origin rests one wheel radius up, at 0.35, and the wheels still have to
  // carry a quarter of the weight each without a spring stroke.
  Car car = MakeCar({0, kRadius, 0}, 0.5f, Quaternion::Identity(), 0.8f, 0);
  Steps(250);
  EXPECT_NEAR(car.body->position().y, kRadius, 0.02f);
  for (auto* w : car.all) {
    EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(Load(w), kMass * 9.81f / 4, kMass * 9.81f / 4 * 0.05f);
  }
}

// The total and two moments make three equations for four wheels, so the test checks the balance
// and leaves the exact split open. With the centre 0.5 forward the moment is 500, which puts 333
// kg more on the front pair than on the rear.
TEST_F(WheelTest, Suspension_FourWheelsShareTheWeightByTheCentreOfMass) {
  struct Case {
    Vector3 com;
  } cases[] = {{{0, 0.3f, 0.5f}}, {{0.3f, 0.3f, -0.6f}}};
  for (auto c : cases) {
    Ground(0);
    Car car = MakeCar({0, CarRestHeight(), 0});
    car.body->centerOfMass(c.com);
    Steps(250);
    // The shares carry the weight and balance it about the centre of mass.
    float total = 0;
    Vector3 moment;
    for (auto* w : car.all) {
      EXPECT_GT(w->sprungMass(), 0);
      total += w->sprungMass();
      moment += w->transform().localPosition() * w->sprungMass();
    }
    EXPECT_NEAR(moment.x, kMass * c.com.x, 1) << c.com.x;
    EXPECT_NEAR(moment.z, kMass * c.com.z, 1) << c.com.z;
    EXPECT_NEAR(total, kMass, 0.5f);
    // At rest every wheel sits at its target compression: the body is level at rest height.
    EXPECT_NEAR(car.body->position().y, CarRestHeight(), 0.01f);
    EXPECT_GT(car.body->transform().up().y, 0.9999f);
    DestroyImmediate(&car.body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST(SprungMassShares, BalanceAboutTheCentreOfMassWithoutNegativeShares) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    Vector3 com;
    // False where the centre of mass lies beyond the wheels, so that no set of non-negative shares
    // can balance it.
    bool balances;
  } cases[] = {
      {"trike", {{-0.6f, 0, -1}, {0.6f, 0, -1}, {0, 0, 1}}, {0, 0.5f, -0.2f}, true},
      {"bike", {{0, 0, 0.7f}, {0, 0, -0.7f}}, {0, 0.1f, 0.35f}, true},
      {"three in a line", {{0, 0, -1}, {0, 0, 0}, {0, 0, 1}}, {0, 0, 0.4f}, true},
      {"six-wheeler", {{-1, 0, -2}, {1, 0, -2}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 2}, {1, 0, 2}}, {0.2f, 0, 0.5f}, true},
      {"centre of mass past the front", {{0, 0, 0.7f}, {0, 0, -0.7f}}, {0, 0, 1.5f}, false},
  };
  for (auto& c : cases) {
    std::vector<float> shares;
    // The shares are fractions of the weight. The trike gets 0.4 in front and 0.3 on each rear
    // wheel: 0.4 - 0.6 = -0.2, the z of its centre of mass.
    SprungMassShares(c.points, c.com, shares);
    ASSERT_EQ(shares.size(), c.points.size()) << c.name;
    float total = 0, x = 0, z = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
      EXPECT_GE(shares[i], 0) << c.name;
      total += shares[i], x += shares[i] * c.points[i].x, z += shares[i] * c.points[i].z;
    }
    EXPECT_NEAR(total, 1, 1e-5f) << c.name;
    if (c.balances) {
      EXPECT_NEAR(x, c.com.x, 1e-4f) << c.name;
      EXPECT_NEAR(z, c.com.z, 1e-4f) << c.name;
    } else {
      // Plain levers would give 2.2 / 1.4 = 1.57 in front and -0.57 at the rear; a wheel cannot
      // pull on the ground, so the rear share has to stop at zero.
      EXPECT_NEAR(shares[0], 1, 1e-5f) << c.name;  // all on the front wheel
    }
  }
}

}  // namespace kick::test
