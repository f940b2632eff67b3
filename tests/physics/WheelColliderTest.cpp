/*
 * Checks the wheel collider on vehicles that stand, drive, brake, slide and steer, mainly on flat
 * ground. MakeCar or a hand-built bike provides the vehicle and Steps lets it settle on its
 * springs; then torque, steering or speed is applied, and the ground hit, rpm and body motion are
 * read after further steps. Signs matter: forward slip is negative while driving and positive
 * while braking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WheelFixture.h"

namespace kick::test {

using namespace wheeltest;

// The sign of the slip is ignored, and 0.6, halfway between peak and asymptote, gives 0.75,
// halfway between their values. The loop stays within the rising part.
TEST_F(WheelTest, FrictionCurve_RisesToTheExtremumAndHoldsTheAsymptote) {
  WheelFrictionCurve c{0.4f, 1, 0.8f, 0.5f, 1};
  struct Case {
    float slip, value;
  } cases[] = {{0, 0}, {0.4f, 1}, {-0.4f, 1}, {0.8f, 0.5f}, {5, 0.5f}, {0.6f, 0.75f}};
  for (auto k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << k.slip;
  float last = 0;
  for (float s = 0.02f; s <= 0.4f; s += 0.02f) {
    EXPECT_GT(c.Evaluate(s), last);
    last = c.Evaluate(s);
  }
}

TEST_F(WheelTest, Suspension_RestsAtTheTargetPositionCarryingTheWeight) {
  for (float target : {0.5f, 0.2f, 0.9f}) {
    Ground(0);
    Car car = MakeCar({0, 1, 0}, target);
    Steps(200);
    // A target of 0.2 compresses the spring by 0.24, so the body's origin rests at 0.3 + 0.35 -
    // 0.24 = 0.41.
    const float rest = (1 - target) * kTravel;  // compression at rest
    EXPECT_NEAR(car.body->position().y, kTravel + kRadius - rest, 0.01f) << target;
    for (auto* w : car.all) {
      ASSERT_TRUE(w->isGrounded());
      WheelHit hit;
      ASSERT_TRUE(w->GetGroundHit(hit));
      EXPECT_NEAR(hit.force, kMass * 9.81f / 4, kMass * 9.81f / 4 * 0.03f);
      EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
      EXPECT_EQ(hit.collider()->name(), "Ground");
      EXPECT_NEAR(w->sprungMass(), kMass / 4, 1e-3f);
      Vector3 pos;
      Quaternion rot;
      w->GetWorldPose(pos, rot);
      EXPECT_NEAR(pos.y, kRadius, 0.01f);  // the visible wheel sits on the ground
    }
    EXPECT_LT(car.body->velocity().Magnitude(), 0.01f);
    // Both go at once, since the next pass builds its own car and ground in the same place.
    DestroyImmediate(&car.body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(WheelTest, Suspension_InTheAirHangsAtFullTravel) {
  Car car = MakeCar({0, 50, 0});
  Steps(5);
  for (auto* w : car.all) {
    EXPECT_FALSE(w->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    // Wheels are mounted at the height of the body's origin, so this difference is the spring's
    // full extension.
    EXPECT_NEAR(car.body->position().y - pos.y, kTravel, 1e-4f);
  }
}

TEST_F(WheelTest, Suspension_TwoWheelsShareTheWeightByTheLever) {
  Ground(0);
  GameObject* g = GameObject::Create("Bike");
  WheelCollider *front = nullptr, *rear = nullptr;
  {
    BuildScope b;
    g->transform().position({0, 1, 0});
    g->AddComponent<BoxCollider>(Vector3{0.4f, 0.4f, 1.6f}, Vector3{0, 0.4f, 0});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass(200);
    rb->constraints(RigidbodyConstraints::FreezeRotationZ);
    rb->centerOfMass({0, 0, 0.25f});  // a quarter of the way to the front
    for (float z : {1.0f, -1.0f}) {
      auto* w = GameObject::Create(z > 0 ? "Front" : "Rear", &g->transform());
      w->transform().localPosition({0, 0, z});
      auto* wc = w->AddComponent<WheelCollider>();
      (z > 0 ? front : rear) = wc;
    }
  }
  Steps(100);
  // The centre of mass lies 1.25 from the rear wheel on a wheelbase of 2, so the front takes 1.25
  // / 2 = 0.625, or 125 kg.
  EXPECT_NEAR(front->sprungMass(), 200 * 0.625f, 0.5f);
  EXPECT_NEAR(rear->sprungMass(), 200 * 0.375f, 0.5f);
}

TEST_F(WheelTest, Motor_DrivesForwardAndBrakeStops) {
  Ground(0, {400, 1, 400});
  Car car = MakeCar({0, 0.6f, 0});
  Steps(50);
  car.rearLeft->motorTorque(600);
  car.rearRight->motorTorque(600);
  Steps(150);
  float speed = ForwardSpeed(car);
  EXPECT_GT(speed, 3);
  // Gripping: a little faster than rolling, well short of spinning.
  const float rolling = speed / kRadius * 60 / (2 * Mathf::PI);
  // At 3.5 m/s a rolling wheel turns at 10 rad/s, about 95 rpm. The driven wheel may run up to 30
  // percent above that; the free front wheel has to match it within 2.
  EXPECT_GT(car.rearLeft->rpm(), rolling);
  EXPECT_LT(car.rearLeft->rpm(), rolling * 1.3f);
  EXPECT_NEAR(car.frontLeft->rpm(), rolling, rolling * 0.02f);
  EXPECT_NEAR(SideSpeed(car), 0, 0.05f);  // straight on
  WheelHit hit;
  ASSERT_TRUE(car.rearLeft->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, 0);  // driving: the tyre turns faster than the ground passes
  EXPECT_NEAR(Vector3::Dot(hit.forwardDir, car.body->transform().forward()), 1, 1e-3f);

  for (auto* w : car.all) {
    w->motorTorque(0);
    w->brakeTorque(3000);
  }
  Steps(5);
  ASSERT_TRUE(car.frontLeft->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0);  // braking: the ground runs ahead of the tyre
  Steps(200);
  EXPECT_LT(std::fabs(ForwardSpeed(car)), 0.05f);
  EXPECT_NEAR(car.rearLeft->rpm(), 0, 1);
}

TEST_F(WheelTest, Motor_FullTorqueFromRestSpinsTheWheel) {
  Ground(0);
  Car car = MakeCar({0, 0.6f, 0});
  auto grip = car.rearLeft->forwardFriction();
  Steps(50);
  // At the rim this is 20000 / 0.35, about 57000 N, against a wheel load near 2450 N, so the tyre
  // has to break loose.
  car.rearLeft->motorTorque(20000);
  car.rearRight->motorTorque(20000);
  Steps(10);
  WheelHit hit;
  ASSERT_TRUE(car.rearLeft->GetGroundHit(hit));
  EXPECT_LT(hit.forwardSlip, -grip.extremumSlip);
  EXPECT_GT(car.rearLeft->rpm(), ForwardSpeed(car) / kRadius * 60 / (2 * Mathf::PI) * 2);
}

TEST_F(WheelTest, Sideways_GripStopsASlideAndStiffnessScalesIt) {
  struct Case {
    float stiffness;
    bool stops;
  } cases[] = {{1, true}, {0, false}};
  for (auto c : cases) {
    Ground(0, {400, 1, 400});
    Car car = MakeCar({0, 0.6f, 0});
    for (auto* w : car.all) {
      auto f = w->sidewaysFriction();
      f.stiffness = c.stiffness;
      // f is a copy, so the changed stiffness reaches the wheel through this call.
      w->sidewaysFriction(f);
    }
    Steps(50);
    car.body->velocity({3, 0, 0});
    Steps(1);
    WheelHit hit;
    ASSERT_TRUE(car.frontLeft->GetGroundHit(hit));
    // With zero stiffness the slip is still reported, although there is no grip to stop the slide.
    EXPECT_GT(hit.sidewaysSlip, 0) << c.stiffness;  // sliding to the right
    EXPECT_NEAR(Vector3::Dot(hit.sidewaysDir, Vector3::Right()), 1, 1e-3f);
    Steps(50);
    if (c.stops) EXPECT_LT(std::fabs(SideSpeed(car)), 0.1f);
    else EXPECT_GT(SideSpeed(car), 2.5f);
    DestroyImmediate(&car.body->gameObject());
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(WheelTest, Steering_RightTurnsTheCarRight) {
  Ground(0, {400, 1, 400});
  Car car = MakeCar({0, 0.6f, 0});
  Steps(50);
  car.frontLeft->steerAngle(20);
  car.frontRight->steerAngle(20);
  car.rearLeft->motorTorque(400);
  car.rearRight->motorTorque(400);
  Steps(150);
  float yaw = car.body->transform().eulerAngles().y;
  // Both bounds are needed: a left turn fails the lower one if read as -10 and the upper one if
  // read as 350.
  EXPECT_GT(yaw, 10);
  EXPECT_LT(yaw, 180);
  EXPECT_GT(car.body->position().x, 0.5f);
  Vector3 pos;
  Quaternion rot;
  car.frontLeft->GetWorldPose(pos, rot);
  // The visible wheel: steered, then spun about its own axle only.
  Quaternion spin = Quaternion::Inverse(car.body->rotation() * Quaternion::AngleAxis(20, Vector3::Up())) * rot;
  // Taking off the body's rotation and the steering leaves the spin, which must not move the axle
  // direction x.
  EXPECT_NEAR(Vector3::Distance(spin * Vector3::Right(), Vector3::Right()), 0, 1e-3f);
}

TEST_F(WheelTest, AtRest_NoCreepWithoutInput) {
  Ground(0);
  Car car = MakeCar({0, 0.6f, 0});
  Steps(150);
  Vector3 settled = car.body->position();
  // Five more seconds without brakes, torque or steering may shift the settled car by less than 5
  // mm.
  Steps(250);
  EXPECT_LT(Vector3::Distance(car.body->position(), settled), 0.005f);
}

}  // namespace kick::test
