// Interpolated bodies: frames between fixed steps show an in-between pose,
// while the fixed step and its behaviours see the true one.
#include "PhysicsFixture.h"

using namespace kick;

namespace {

class Interpolation : public test::PhysicsTest {
 protected:
  Rigidbody* Glider(RigidbodyInterpolation mode) {
    Rigidbody* rb = Body("Glider", {0, 10, 0});
    rb->useGravity(false);
    rb->interpolation = mode;
    rb->velocity({10, 0, 0});  // 0.2 m per fixed step
    return rb;
  }
};

struct FixedProbe : Behaviour {
  std::vector<float> seen;
  void FixedUpdate() override { seen.push_back(transform().position().x); }
};

}  // namespace

TEST_F(Interpolation, FramesBetweenStepsShowAnInBetweenPose_StepsSeeTheTrueOne) {
  Rigidbody* rb = Glider(RigidbodyInterpolation::Interpolate);
  auto* probe = rb->gameObject().AddComponent<FixedProbe>();
  engine->Step(0.02f);  // one step: true pose x = 0.2
  engine->Step(0.02f);  // second step: 0.4
  // 60 fps: 1/60 s is 5/6 of a step; no step in this frame, the body shows
  // the pose between the last two steps.
  engine->Step(0.01f);
  float x = rb->transform().position().x;
  EXPECT_GT(x, 0.2f + 1e-4f);
  EXPECT_LT(x, 0.4f - 1e-4f);
  engine->Step(0.01f);  // a step: FixedUpdate sees the true pose of the last step
  ASSERT_GE(probe->seen.size(), 3u);
  EXPECT_NEAR(probe->seen.back(), 0.4f, 1e-4f);
}

TEST_F(Interpolation, Off_TheTransformHoldsTheLastStepsPose) {
  Rigidbody* rb = Glider(RigidbodyInterpolation::None);
  engine->Step(0.02f);
  engine->Step(0.02f);
  engine->Step(0.01f);
  EXPECT_NEAR(rb->transform().position().x, 0.4f, 1e-4f);
}

TEST_F(Interpolation, ATeleportBetweenSteps_IsKept) {
  Rigidbody* rb = Glider(RigidbodyInterpolation::Interpolate);
  engine->Step(0.02f);
  engine->Step(0.02f);
  engine->Step(0.01f);
  rb->transform().position({50, 10, 0});  // moved by game code on an in-between frame
  engine->Step(0.01f);
  EXPECT_GT(rb->transform().position().x, 49.9f);
  engine->Step(0.02f);
  EXPECT_GT(rb->transform().position().x, 50.0f);  // and it glides on from there
}
