// A frozen rotation axis is one of the body's own axes and must stay frozen
// while the body turns about the other two, step after step: the race bike
// holds its roll this way, the car-package bikes their yaw.
#include <gtest/gtest.h>

#include <cmath>

#include "WheelFixture.h"

namespace kick::test {

using FrozenRotationTest = WheelTest;

// Spins a body about the two axes left free and tracks the largest rate that leaks into the frozen
// one over 300 steps. The final speed check rules out passing by merely stopping.
TEST_F(FrozenRotationTest, LoneBody_FrozenLocalAxisHoldsUnderCombinedTurning) {
  struct Case {
    RigidbodyConstraints freeze;
    int axis;
  } cases[] = {{RigidbodyConstraints::FreezeRotationX, 0},
               {RigidbodyConstraints::FreezeRotationY, 1},
               {RigidbodyConstraints::FreezeRotationZ, 2}};
  for (auto c : cases) {
    auto* g = GameObject::Create("Spinner");
    // Starts tilted, so the body's axes differ from the world's and freezing a world axis by
    // mistake would show.
    g->transform().rotation(Quaternion::Euler(10, 20, 0));
    g->AddComponent<BoxCollider>(Vector3{1, 0.5f, 2});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass(200);
    rb->useGravity(false);
    rb->angularDrag(0);
    rb->constraints(c.freeze);
    Vector3 local{1.5f, 2, -1.2f};
    local[c.axis] = 0;
    // Angular velocity is in world space, so the local spin is rotated out here and rotated back
    // with the inverse when it is measured.
    rb->angularVelocity(g->transform().rotation() * local);
    float worst = 0, speed = 0;
    for (int i = 0; i < 300; ++i) {
      Steps(1);
      Vector3 w = Quaternion::Inverse(g->transform().rotation()) * rb->angularVelocity();
      worst = std::max(worst, std::fabs(w[c.axis]));
      speed = w.Magnitude();
    }
    EXPECT_LT(worst, 1e-3f) << "axis " << c.axis;
    EXPECT_GT(speed, 0.5f) << "axis " << c.axis;  // still turning about the others
    DestroyImmediate(g);
  }
}

TEST_F(FrozenRotationTest, RaceBike_TurningAtSpeedStaysUpright) {
  struct Case {
    float speed, steer, seconds;
  } cases[] = {{2, 18, 6}, {5, 18, 6}, {10, 18, 6}};
  for (auto c : cases) {
    Ground(0, {1000, 1, 1000});
    Bike bike = MakeBike({0, BikeRestHeight(), 0});
    Steps(10);
    bike.body->velocity({0, 0, c.speed});
    bike.front->steerAngle(c.steer);
    bike.rear->motorTorque(60);
    float lowest = 1, turned = 0;
    const int steps = int(c.seconds * 50);
    for (int i = 0; i < steps; ++i) {
      Steps(1);
      // The y of the up vector is the cosine of the lean, so 0.95 allows about 18 degrees.
      lowest = std::min(lowest, bike.body->transform().up().y);
      // Adds up the yaw rate times the 0.02 s step, giving radians turned; the 1.0 asked for is
      // about 57 degrees.
      turned += std::fabs(bike.body->angularVelocity().y) * 0.02f;
    }
    EXPECT_GT(lowest, 0.95f) << c.speed;
    EXPECT_GT(turned, 1.0f) << c.speed;  // it really turned
    DestroyImmediate(&bike.body->gameObject());
    // Find goes by name, so the old ground must go before the next round makes another.
    DestroyImmediate(GameObject::Find("Ground"));
  }
}

TEST_F(FrozenRotationTest, RaceBike_SteeringPulseAtSixtyMetresASecondLeavesItUpright) {
  Ground(0, {2000, 1, 2000});
  // At 60 m/s the 170 steps after the push cover roughly 200 m, well inside ground that reaches
  // from z = -1000 to 1000.
  Bike bike = MakeBike({0, BikeRestHeight(), -900});
  Steps(10);
  bike.body->velocity({0, 0, 60});
  bike.rear->motorTorque(400);
  Steps(10);
  bike.front->steerAngle(3);
  Steps(10);
  bike.front->steerAngle(0);
  float lowest = 1;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    lowest = std::min(lowest, bike.body->transform().up().y);
  }
  EXPECT_GT(lowest, 0.95f);
  EXPECT_TRUE(bike.front->isGrounded());
  EXPECT_TRUE(bike.rear->isGrounded());
}

}  // namespace kick::test
