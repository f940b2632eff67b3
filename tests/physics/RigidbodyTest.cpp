/*
 * Pins down how a rigid body moves: gravity, force modes, drag, frozen axes, kinematic pushing,
 * centre of mass, and when its simulated Bullet body is rebuilt or dropped. A test places bodies
 * through the fixture, sets properties or pushes, runs a number of fixed steps and compares the
 * result with values worked out by hand. Pushes and limits show up in the velocity after a step,
 * so the order is set, step, then read. Free-motion tests put their bodies high up with no ground,
 * so that no contact disturbs the numbers.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace kick::test {

namespace {
// Expected speeds and distances are computed from this, so it has to equal the length of one step
// run by Steps(1).
constexpr float kDt = 0.02f;
}

TEST_F(PhysicsTest, Rigidbody_FallsAndRestsOnGround) {
  Ground(0);
  auto* rb = Body("Crate", {0, 3, 0});
  // 150 steps are 3 s. The drop of 2.5 m takes about 0.7 s, which leaves the rest for settling.
  Steps(150);
  // The unit cube's centre rests half a side above the ground's top at 0.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, Rigidbody_GravityAddsGTimesStepEachStepUnlessSwitchedOff) {
  auto* falling = Body("Falling", {0, 100, 0});
  auto* floating = Body("Floating", {5, 100, 0});
  floating->useGravity(false);
  Steps(10);
  // -9.81 * 0.02 * 10 = -1.962 m/s. Drag on the body would make this smaller.
  EXPECT_NEAR(falling->velocity().y, -9.81f * kDt * 10, 1e-3f);
  EXPECT_FLOAT_EQ(floating->velocity().y, 0);
  EXPECT_FLOAT_EQ(floating->position().y, 100);
}

TEST_F(PhysicsTest, Rigidbody_ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step: push 10 on a body of mass 2
  } cases[] = {
      {ForceMode::Force, 10.0f / 2 * kDt},
      {ForceMode::Acceleration, 10.0f * kDt},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  // Mass divides only Force and Impulse, and the step length scales only Force and Acceleration:
  // the four rows give 0.1, 0.2, 5 and 10 m/s.
  for (auto c : cases) {
    auto* rb = Body("Pushed", {0, 50, 0}, nullptr, 2);
    rb->useGravity(false);
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
    // The push is spent: the next step keeps the speed.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
    // The next case puts its body at the same spot, so this one has to be gone at once or the two
    // would overlap and push each other.
    DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(PhysicsTest, Rigidbody_TorqueModesGoThroughInertiaOrIgnoreIt) {
  struct Case {
    ForceMode mode;
    bool usesInertia;
    bool perSecond;
  } cases[] = {
      {ForceMode::Force, true, true},
      {ForceMode::Acceleration, false, true},
      {ForceMode::Impulse, true, false},
      {ForceMode::VelocityChange, false, false},
  };
  for (auto c : cases) {
    auto* rb = Body("Spun", {0, 50, 0}, nullptr, 6);
    rb->useGravity(false);
    // Without drag the spin after the step is the torque's share alone.
    rb->angularDrag(0);
    Steps(1);  // built: the inertia is known now
    float inertiaY = rb->inertiaTensor().y;
    // A solid box has m * (w² + d²) / 12 about y, here 6 * 2 / 12 = 1.
    EXPECT_NEAR(inertiaY, 6.0f * (1 + 1) / 12.0f, 1e-4f);  // a unit cube
    rb->AddTorque({0, 0.5f, 0}, c.mode);
    Steps(1);
    float expected = 0.5f * (c.usesInertia ? 1 / inertiaY : 1) * (c.perSecond ? kDt : 1);
    EXPECT_NEAR(rb->angularVelocity().y, expected, 1e-4f) << int(c.mode);
    DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(PhysicsTest, Rigidbody_DragScalesVelocityByOneMinusDragTimesStep) {
  struct Case {
    float drag;
    // The factor stops at zero instead of turning the motion round: drag 5 gives 10 * 0.9 = 9,
    // drag 50 gives exactly 0, and drag 200 would give 1 - 4 = -3 but also ends at 0.
    float after;  // from 10 after one step
  } cases[] = {{0, 10}, {5, 10 * (1 - 5 * kDt)}, {10, 8}, {50, 0}, {200, 0}};
  for (auto c : cases) {
    auto* rb = Body("Dragged", {0, 50, 0});
    rb->useGravity(false);
    rb->drag(c.drag);
    rb->velocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.after, 1e-4f) << c.drag;
    DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(PhysicsTest, Rigidbody_AngularDragAndMaxAngularVelocityLimitSpin) {
  auto* rb = Body("Spinner", {0, 50, 0});
  rb->useGravity(false);
  rb->angularDrag(5);
  rb->angularVelocity({0, 2, 0});
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 2 * (1 - 5 * kDt), 1e-4f);
  // Drag goes off first, so that the limit alone brings the spin from 20 down to 3.
  rb->angularDrag(0);
  rb->maxAngularVelocity(3);
  rb->angularVelocity({0, 20, 0});
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().Magnitude(), 3, 1e-4f);
}

TEST_F(PhysicsTest, Rigidbody_ForceAtPositionOffCentreSpinsTheBody) {
  auto* rb = Body("Lever", {0, 50, 0});
  rb->useGravity(false);
  // The impulse acts 1 m to the side of the centre, so it gives the full linear push and a spin as
  // well.
  rb->AddForceAtPosition({0, 0, 10}, rb->position() + Vector3{1, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 10, 1e-3f);
  // r x F = (1,0,0) x (0,0,10) = (0,-10,0): a yaw to the left.
  EXPECT_LT(rb->angularVelocity().y, -1);
  EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-4f);
}

TEST_F(PhysicsTest, Rigidbody_FrozenAxesStayPut) {
  auto* rb = Body("Frozen", {0, 50, 0});
  rb->constraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
  rb->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  // 0.4 s at 1 m/s carries the body about 0.4 m along the one position axis that is both free and
  // pushed.
  Steps(20);
  EXPECT_NEAR(rb->position().y, 50, 1e-4f);  // gravity held off by the frozen axis
  EXPECT_GT(rb->position().x, 0.3f);
  // Compared exactly: a frozen rotation must not pick up even a rounding error.
  EXPECT_EQ(rb->rotation(), Quaternion::Identity());
  EXPECT_EQ(rb->angularVelocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, Rigidbody_FrozenLocalRollIsTheBodysOwnAxis) {
  // Turned a quarter about y, the body's own z is world x: freezing it keeps
  // a roll about world x out while a spin about world z (its pitch) goes on.
  auto* rb = Body("Bike", {0, 50, 0});
  rb->transform().rotation(Quaternion::Euler(0, 90, 0));
  rb->useGravity(false);
  rb->angularDrag(0);
  rb->constraints(RigidbodyConstraints::FreezeRotationZ);
  rb->angularVelocity({1, 0, 1});
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().z, 1, 1e-4f);
}

TEST_F(PhysicsTest, Rigidbody_TransformMovedFromOutsideTeleportsAndKeepsVelocity) {
  auto* rb = Body("Jumper", {0, 50, 0});
  rb->useGravity(false);
  rb->velocity({0, 0, 5});
  Steps(1);
  // Sets z back to 0 as well, so the 0.1 m expected below comes from the one step after the jump,
  // not from both.
  rb->transform().position({100, 20, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 100, 1e-4f);
  EXPECT_NEAR(rb->position().z, 5 * kDt, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 5, 1e-4f);
}

TEST_F(PhysicsTest, Rigidbody_KinematicIgnoresForcesAndPushesDynamicBodies) {
  Ground(0);
  Collider* wallCollider = nullptr;
  auto* wall = Body("Pusher", {-3, 0.5f, 0}, &wallCollider);
  wall->isKinematic(true);
  auto* crate = Body("Crate", {0, 0.5f, 0});
  Steps(10);
  // A velocity change of 1000 would throw a dynamic body far up; the height check below shows it
  // had no effect.
  wall->AddForce({0, 1000, 0}, ForceMode::VelocityChange);
  for (int i = 0; i < 60; ++i) {
    // 60 moves of 0.05 m take the wall from x = -3 to 0. Its front face ends at 0.5, so the
    // crate's centre has to be near 1 or beyond.
    wall->MovePosition(wall->position() + Vector3{0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(wall->position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(wall->position().x, 0, 1e-3f);
  EXPECT_GT(crate->position().x, 0.9f);  // pushed ahead of the wall
  // A kinematic body reports the speed its moves amount to: 0.05 / 0.02 = 2.5 m/s.
  EXPECT_NEAR(wall->velocity().x, 0.05f / kDt, 0.01f);
}

TEST_F(PhysicsTest, Rigidbody_CollidersOnChildrenBelongToTheBodyAndSetTheCentreOfMass) {
  GameObject* root = nullptr;
  Rigidbody* rb = nullptr;
  {
    // Keeps body and children together as one build, closed before the first step runs.
    BuildScope build;
    root = GameObject::Create("Cart");
    root->transform().position({0, 50, 0});
    rb = root->AddComponent<Rigidbody>();
    auto* left = GameObject::Create("Left", &root->transform());
    left->transform().localPosition({-1, 0, 0});
    left->AddComponent<SphereCollider>(0.5f);
    auto* right = GameObject::Create("Right", &root->transform());
    right->transform().localPosition({3, 0, 0});
    right->AddComponent<SphereCollider>(0.5f);
  }
  Steps(1);
  EXPECT_EQ(PhysicsWorld::Get().simulatedBodyCount(), 1);
  // Two equal spheres at x = -1 and 3 balance at (-1 + 3) / 2 = 1.
  EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-4f);
  // Semi-implicit Euler: the step moves by the new velocity.
  EXPECT_NEAR(rb->worldCenterOfMass().y, 50 - 9.81f * kDt * kDt, 1e-4f);
  // An explicit centre of mass wins.
  rb->centerOfMass({0, -1, 0});
  Steps(1);
  EXPECT_NEAR(rb->centerOfMass().y, -1, 1e-5f);
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
}

// The bike sets its centre of mass every step; a setter giving the value the
// body already has must not rebuild the simulated body (which would drop its
// contacts). A mark on the simulated body shows whether it is still the same one.
TEST_F(PhysicsTest, Rigidbody_SetterWithTheSameValueKeepsTheSimulatedBody) {
  Rigidbody* rb = Body("Cart", {0, 5, 0}, nullptr, 2);
  rb->centerOfMass({0, -0.25f, 0});
  rb->collisionDetectionMode(CollisionDetectionMode::Continuous);
  rb->constraints(RigidbodyConstraints::FreezeRotationZ);
  // The simulated body has to exist before the loop marks it.
  Steps(1);
  struct Case {
    const char* what;
    std::function<void()> set;
    bool rebuilds;
  };
  // The order matters: rows that repeat a value come before the rows that change it, as mass 2 is
  // no longer the same mass once the body has 3.
  const Case cases[] = {
      {"same centre of mass", [&] { rb->centerOfMass({0, -0.25f, 0}); }, false},
      {"same mass", [&] { rb->mass(2); }, false},
      {"same constraints", [&] { rb->constraints(RigidbodyConstraints::FreezeRotationZ); }, false},
      {"same detection", [&] { rb->collisionDetectionMode(CollisionDetectionMode::Continuous); }, false},
      {"same detectCollisions", [&] { rb->detectCollisions(true); }, false},
      {"same kinematic flag", [&] { rb->isKinematic(false); }, false},
      {"new centre of mass", [&] { rb->centerOfMass({0, -0.3f, 0}); }, true},
      {"new mass", [&] { rb->mass(3); }, true},
      {"new constraints", [&] { rb->constraints(RigidbodyConstraints::None); }, true},
  };
  for (const Case& c : cases) {
    // Marked anew for each case, because a rebuild loses the mark: a fresh Bullet object starts
    // with user index -1.
    PhysicsWorld::Get().BulletBody(*rb)->setUserIndex(42);
    c.set();
    Steps(1);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(PhysicsWorld::Get().BulletBody(*rb), nullptr) << c.what;
    EXPECT_EQ(PhysicsWorld::Get().BulletBody(*rb)->getUserIndex() != 42, c.rebuilds) << c.what;
  }
}

TEST_F(PhysicsTest, Rigidbody_SameInputsGiveTheSameMotion) {
  // Builds a whole engine of its own and resets the physics settings, so nothing carries over from
  // one run to the next. The local engine hides the fixture's member of the same name.
  auto run = [] {
    std::vector<float> out;
    auto engine = std::make_unique<Engine>();
    Physics::ResetSettings();
    {
      BuildScope b;
      auto* g = GameObject::Create("Ground");
      g->transform().position({0, -0.5f, 0});
      g->AddComponent<BoxCollider>(Vector3{50, 1, 50});
      for (int i = 0; i < 6; ++i) {
        auto* c = GameObject::Create("Box");
        // Shifted sideways and turned, so that the boxes strike each other off centre and contact
        // solving is part of what must repeat.
        c->transform().position({0.3f * float(i), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
        c->transform().rotation(Quaternion::Euler(10.0f * float(i), 20, 0));
        c->AddComponent<BoxCollider>();
        c->AddComponent<Rigidbody>();
      }
    }
    engine->StepFrames(200, 50);
    for (auto* rb : FindObjectsOfType<Rigidbody>()) {
      out.push_back(rb->position().x);
      out.push_back(rb->position().y);
      out.push_back(rb->rotation().w);
    }
    return out;
  };
  // The fixture's engine goes before the runs make theirs, and a new one takes its place
  // afterwards.
  engine.reset();
  auto first = run();
  auto second = run();
  engine = std::make_unique<Engine>();
  // Six boxes with three numbers each; the ground has no rigid body. Without this check two empty
  // lists would compare equal.
  ASSERT_EQ(first.size(), 18u);
  // Exact float equality: the runs have to match to the last digit, not just closely.
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsTest, Rigidbody_DeactivatedBodyLeavesTheSimulationAndComesBack) {
  auto* rb = Body("Sleeper", {0, 50, 0});
  Steps(5);
  float y = rb->position().y;
  rb->gameObject().SetActive(false);
  Steps(5);
  // Exact, because a body outside the simulation is not moved at all.
  EXPECT_EQ(rb->position().y, y);
  EXPECT_EQ(PhysicsWorld::Get().simulatedBodyCount(), 0);
  rb->gameObject().SetActive(true);
  Steps(5);
  EXPECT_LT(rb->position().y, y);
}

TEST_F(PhysicsTest, Rigidbody_RemovingTheBodyLeavesItsCollidersAsScenery) {
  Collider* collider = nullptr;
  auto* rb = Body("Crate", {0, 0.5f, 0}, &collider);
  Steps(1);
  DestroyImmediate(rb);
  Steps(1);
  EXPECT_EQ(PhysicsWorld::Get().simulatedBodyCount(), 0);
  auto* falling = Body("Falling", {0, 3, 0});
  Steps(100);
  // There is no ground here, so only the crate left behind can stop the fall: its top is near 1,
  // plus half a cube gives 1.5. The tolerance covers the few millimetres the crate fell in its one
  // step as a body.
  EXPECT_NEAR(falling->position().y, 1.5f, 0.03f);  // lands on the old crate
}

}  // namespace kick::test
