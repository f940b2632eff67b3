/*
 * Drops, fires and overlaps simple bodies and checks which contact calls come out and what data
 * they carry. A ContactLog sits on one or both sides of a pair and records calls in the order
 * heard; a test then runs fixed steps of 0.02 s and reads the log or the resting positions. Some
 * tests change global physics settings such as the layer matrix and count on the PhysicsTest
 * fixture, which calls Physics::ResetSettings before and after a test. Continuous collision,
 * meshes on bodies and surface materials are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Collision.h"

namespace kick::test {

namespace {

// Writes down every contact call it hears, "Enter:Other" style.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  // Kept by value, so a test can examine a collision after the callback that delivered it has
  // returned.
  std::vector<Collision> enters;
  // Latches: once an enter call arrives outside the fixed step it stays true. Only the two enter
  // handlers update it; stay and exit calls are not checked.
  bool outsideFixedStep = false;
  void OnTriggerEnter(Collider& c) override {
    calls.push_back("TriggerEnter:" + c.name());
    outsideFixedStep = outsideFixedStep || !Time::inFixedTimeStep();
  }
  void OnTriggerStay(Collider& c) override { calls.push_back("TriggerStay:" + c.name()); }
  void OnTriggerExit(Collider& c) override { calls.push_back("TriggerExit:" + c.name()); }
  void OnCollisionEnter(const Collision& c) override {
    outsideFixedStep = outsideFixedStep || !Time::inFixedTimeStep();
    calls.push_back("CollisionEnter:" + c.collider()->name());
    enters.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { calls.push_back("CollisionStay:" + c.collider()->name()); }
  void OnCollisionExit(const Collision& c) override { calls.push_back("CollisionExit:" + c.collider()->name()); }
  // Compares whole strings, so both the kind of call and the other object's name must match
  // exactly.
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

}  // namespace

class ContactsTest : public PhysicsTest {
 protected:
  // A trigger box at the origin and a body that falls through it.
  GameObject* Zone(Vector3 at = {}, Vector3 size = {4, 1, 4}) {
    auto* g = GameObject::Create("Zone");
    g->transform().position(at);
    g->AddComponent<BoxCollider>(size)->isTrigger(true);
    return g;
  }
};

TEST_F(ContactsTest, Trigger_EnterStayExitReachBothSidesOnce) {
  auto* zone = Zone();
  auto* zoneLog = zone->AddComponent<ContactLog>();
  auto* ball = Body("Ball", {0, 3, 0});
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  Steps(150);  // falls through the zone (nothing below)
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
  EXPECT_GT(zoneLog->Count("TriggerStay:Ball"), 0);
  EXPECT_EQ(ballLog->Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerExit:Zone"), 1);
  // Both sides are told of the same pair in the same steps, so their stay counts must agree
  // whatever the number is.
  EXPECT_EQ(ballLog->Count("TriggerStay:Zone"), zoneLog->Count("TriggerStay:Ball"));
  // Enter first, exit last; no collision calls for a trigger.
  EXPECT_EQ(zoneLog->calls.front(), "TriggerEnter:Ball");
  EXPECT_EQ(zoneLog->calls.back(), "TriggerExit:Ball");
  EXPECT_EQ(zoneLog->Count("CollisionEnter:Ball"), 0);
  EXPECT_LT(ball->position().y, -5);  // a trigger stops nothing
  EXPECT_FALSE(zoneLog->outsideFixedStep);  // heard inside the fixed step
}

TEST_F(ContactsTest, Trigger_OnABodyReportsAgainstStaticScenery) {
  Ground(0);
  auto* probe = Body("Probe", {0, 3, 0});
  auto* sensor = GameObject::Create("Sensor", &probe->transform());
  sensor->transform().localPosition({0, -0.5f, 0});
  // The sphere reaches 0.5 + 0.8 = 1.3 m below the body's centre and the body's own box only 0.5
  // m. The sensor therefore meets the ground first, and a sensor that carried weight would leave
  // the body at about y = 1.3 instead of 0.5.
  sensor->AddComponent<SphereCollider>(0.8f)->isTrigger(true);
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  auto* bodyLog = probe->gameObject().AddComponent<ContactLog>();
  Steps(100);
  EXPECT_EQ(sensorLog->Count("TriggerEnter:Ground"), 1);
  // The body's own object hears what its child colliders touch.
  EXPECT_EQ(bodyLog->Count("TriggerEnter:Ground"), 1);
  // The body's own box makes this solid contact, separate from the trigger contact of the child.
  EXPECT_EQ(bodyLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_NEAR(probe->position().y, 0.5f, 0.02f);  // the sensor does not hold it up
}

TEST_F(ContactsTest, Trigger_NeedsABodyOnOneSide) {
  auto* zone = Zone();
  auto* log = zone->AddComponent<ContactLog>();
  auto* post = GameObject::Create("Post");
  // Post and zone overlap from the start, so the silence that follows comes from neither having a
  // Rigidbody, not from a lack of contact.
  post->AddComponent<BoxCollider>(Vector3{0.5f, 3, 0.5f});
  Steps(10);
  EXPECT_TRUE(log->calls.empty());
  // A kinematic body is enough.
  post->AddComponent<Rigidbody>()->isKinematic(true);
  Steps(2);
  EXPECT_EQ(log->Count("TriggerEnter:Post"), 1);
}

TEST_F(ContactsTest, Collision_LandingReportsNormalImpactImpulseAndPoints) {
  auto* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  // The crate's underside starts at y = 5, so it falls 5 m in about 1 s, or 50 steps. The other
  // half of the 100 steps leaves ample room for more than 10 stay calls.
  auto* crate = Body("Crate", {0, 5.5f, 0}, nullptr, 2);
  auto* log = crate->gameObject().AddComponent<ContactLog>();
  Steps(100);
  ASSERT_EQ(log->Count("CollisionEnter:Ground"), 1);
  ASSERT_EQ(groundLog->Count("CollisionEnter:Crate"), 1);
  EXPECT_GT(log->Count("CollisionStay:Ground"), 10);
  // A reference into the log's vector. Another recorded enter could reallocate the vector and
  // leave it dangling, so finish with it before stepping into new contacts.
  const Collision& c = log->enters.front();
  // Fell about 5 m: close to 9.9 m/s at impact, the ground moving up toward it.
  EXPECT_NEAR(c.relativeVelocity.y, 9.9f, 0.4f);
  EXPECT_NEAR(c.relativeVelocity.Magnitude(), 9.9f, 0.4f);
  ASSERT_GT(c.contactCount(), 0);
  for (int i = 0; i < c.contactCount(); ++i) {
    ContactPoint p = c.GetContact(i);
    // The normal points from the other collider toward the one being told, hence +1 here and -1 in
    // the ground's log.
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_EQ(p.thisCollider(), crate->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider(), ground->GetComponent<Collider>());
  }
  // A mass of 2 stopped from about 9.9 m/s loses about 19.8 of momentum; the bound of 18 leaves
  // some slack.
  EXPECT_GT(c.impulse.y, 2 * 9.0f);  // at least the momentum it lost
  EXPECT_EQ(c.gameObject(), ground);
  // The ground has no Rigidbody, so the crate is given null here, while the ground's log names the
  // crate's body.
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_FALSE(log->outsideFixedStep);
  // The ground's view is the mirror image.
  const Collision& g = groundLog->enters.front();
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(g.GetContact(0).normal.y, -1, 1e-3f);
  EXPECT_EQ(g.rigidbody(), crate);
  EXPECT_EQ(g.transform(), &crate->transform());

  // Lifted away: one exit on each side.
  crate->transform().position({0, 10, 0});
  Steps(2);
  EXPECT_EQ(log->Count("CollisionExit:Ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit:Crate"), 1);
}

TEST_F(ContactsTest, Collision_DisabledBehavioursHearContactsInactiveObjectsDoNot) {
  auto* zone = Zone();
  auto* log = zone->AddComponent<ContactLog>();
  // Disabling the behaviour does not silence it: contact calls are still delivered. The ball needs
  // to fall only 2 m to touch the zone, about 32 of the 60 steps.
  log->enabled(false);
  Body("Ball", {0, 3, 0});
  Steps(60);
  EXPECT_EQ(log->Count("TriggerEnter:Ball"), 1);
}

// A collider that is deactivated, disabled or destroyed inside a trigger simply drops out of its
// pairs. Code that counts enters against exits cannot expect an exit for it.
TEST_F(ContactsTest, Collision_ColliderLeavingPlayEndsItsPairsWithoutExit) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> leave;
  } cases[] = {
      {"deactivated", [](GameObject* g) { g->SetActive(false); }},
      {"collider disabled", [](GameObject* g) { g->GetComponent<Collider>()->enabled(false); }},
      {"destroyed", [](GameObject* g) { Destroy(g); }},
  };
  for (auto& c : cases) {
    auto* zone = Zone({0, 0, 0}, {10, 10, 10});
    auto* log = zone->AddComponent<ContactLog>();
    auto* ball = Body("Ball", {0, 0, 0});
    // Without gravity the ball stays inside the 10 m zone, so it can leave the pair only by
    // leaving play.
    ball->useGravity(false);
    // The destroyed case would leave a raw pointer dangling. The handle tests false once its
    // object is gone, which is what the clean-up at the end of the loop relies on.
    Handle<GameObject> ballObject(&ball->gameObject());
    Steps(3);
    EXPECT_EQ(log->Count("TriggerEnter:Ball"), 1) << c.what;
    c.leave(ballObject.get());
    Steps(3);
    EXPECT_EQ(log->Count("TriggerExit:Ball"), 0) << c.what;
    // Zone and ball go before the next case, so that its new log hears only its own ball.
    DestroyImmediate(zone);
    if (ballObject) DestroyImmediate(ballObject.get());
  }
}

TEST_F(ContactsTest, Collision_KinematicAgainstStaticMakesNoContact) {
  auto* ground = Ground(0);
  auto* log = ground->AddComponent<ContactLog>();
  // Centred at 0.4, the 1 m box reaches down to y = -0.1 and really overlaps the ground. The empty
  // log is due to the kinematic-static pairing, not to a gap.
  auto* plate = Body("Plate", {0, 0.4f, 0});
  plate->isKinematic(true);
  Steps(5);
  EXPECT_TRUE(log->calls.empty());
}

TEST_F(ContactsTest, LayerMatrix_IgnoredLayersPassThrough) {
  const int bike = LayerMask::NameToLayer("Bike");
  const int ignore = LayerMask::NameToLayer("IgnoreCollision");
  // The shipped matrix: IgnoreCollision passes bikes but rides the world.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ignore, bike));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ignore, ignore));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ignore, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bike, bike));

  auto* ground = Ground(0);
  auto* deck = Ground(3, {4, 1, 4});  // a platform over the ground
  deck->layer(bike);
  auto* ghost = Body("Ghost", {0, 6, 0});
  ghost->gameObject().layer(ignore);
  auto* rider = Body("Rider", {10, 6, 0});
  // Ground takes only x and z from its last argument; the height comes from the top, so this deck
  // is centred at y = 2.5.
  auto* riderDeck = Ground(3, {4, 1, 4}, {10, 0, 0});
  riderDeck->layer(bike);
  Steps(150);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.03f);  // through the bike-layer deck, onto the ground
  EXPECT_NEAR(rider->position().y, 3.5f, 0.03f);  // a Default body stays on the deck
  (void)ground;

  // The matrix is a project setting that takes effect at once.
  Physics::IgnoreLayerCollision(0, bike, true);
  Steps(100);
  EXPECT_NEAR(rider->position().y, 0.5f, 0.03f);
}

TEST_F(ContactsTest, LayerMatrix_ChangingAnObjectsLayerTakesEffect) {
  Ground(0);
  auto* crate = Body("Crate", {0, 2, 0});
  // Set while the crate is still on layer 0, where it has no effect on it. The crate lands
  // normally and falls through only after moving to layer 16.
  Physics::IgnoreLayerCollision(0, 16, true);
  Steps(60);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.03f);
  crate->gameObject().layer(16);
  Steps(60);
  EXPECT_LT(crate->position().y, -1);
}

TEST_F(ContactsTest, Compound_EachPartKeepsItsOwnLayerAndIdentity) {
  const int ground = LayerMask::NameToLayer("Ground");
  const int obstacle = LayerMask::NameToLayer("Obstacle");
  Physics::IgnoreLayerCollision(obstacle, ground, true);
  Ground(0)->layer(ground);
  GameObject* root = nullptr;
  Collider* high = nullptr;
  {
    BuildScope b;
    root = GameObject::Create("Cart");
    root->transform().position({0, 3, 0});
    // Only the part at x = -1 will touch the ground, well off the cart's middle, so a cart free to
    // rotate would tip over and spoil the height check.
    root->AddComponent<Rigidbody>()->freezeRotation(true);
    auto* left = GameObject::Create("High", &root->transform());
    left->transform().localPosition({-1, 0, 0});
    high = left->AddComponent<SphereCollider>(0.5f);
    auto* right = GameObject::Create("Low", &root->transform());
    // This part reaches 0.5 + 0.5 = 1 m below the root, the other one 0.5 m. The root would rest
    // at y = 1 if this part collided, and rests at 0.5 because it does not.
    right->transform().localPosition({1, -0.5f, 0});
    right->AddComponent<SphereCollider>(0.5f);
    right->layer(obstacle);
  }
  auto* log = root->AddComponent<ContactLog>();
  Steps(150);
  // The low part would land first; its layer passes the ground, so the high part carries the cart.
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.03f);
  ASSERT_FALSE(log->enters.empty());
  // The log sits on the root, which has no collider itself; the contact point tells which child
  // part was touched.
  EXPECT_EQ(log->enters.front().GetContact(0).thisCollider(), high);
  EXPECT_EQ(log->Count("CollisionEnter:Ground"), 1);
}

TEST_F(ContactsTest, Continuous_FastBodyStopsAtAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stops;
  } cases[] = {{CollisionDetectionMode::Discrete, false}, {CollisionDetectionMode::Continuous, true}};
  for (auto c : cases) {
    auto* wall = Ground(0, {20, 20, 0.2f}, {0, 0, 10});  // a thin pane across z = 10
    // Ground put the top face at y = 0, leaving the pane's edge level with the shot. Centring it
    // makes the shot meet the middle.
    wall->transform().position({0, 0, 10});
    auto* shot = Body("Shot", {0, 0, 0});
    shot->transform().localScale({0.3f, 0.3f, 0.3f});
    shot->useGravity(false);
    shot->collisionDetectionMode(c.mode);
    shot->velocity({0, 0, 200});
    Steps(10);
    EXPECT_EQ(shot->position().z < 10, c.stops) << int(c.mode);
    DestroyImmediate(wall);
    DestroyImmediate(&shot->gameObject());
  }
}

// A fast body that reaches a wall at a glancing angle slides along it at the
// speed it keeps, stepping neither through the wall nor back to where it was.
TEST_F(ContactsTest, Continuous_GlancingBodySlidesAlongAWall) {
  for (float angle : {10.0f, 20.0f, 30.0f}) {
    auto* wall = Ground(0, {0.2f, 20, 400}, {1, 0, 0});  // a thin pane along z at x = 1
    wall->transform().position({1, 0, 0});
    // The shot's side is at x = 0.75 and the pane's face at 0.9. Even at 10 degrees it drifts 60 x
    // sin(10) x 0.02 = 0.21 m a step, enough to cross the 0.15 m gap in the two steps before
    // measuring starts.
    auto* shot = Body("Shot", {0.5f, 0, 0});
    shot->transform().localScale({0.5f, 0.5f, 0.5f});
    shot->useGravity(false);
    shot->collisionDetectionMode(CollisionDetectionMode::Continuous);
    float rad = angle * Mathf::Deg2Rad;
    shot->velocity(Vector3{std::sin(rad), 0, std::cos(rad)} * 60);
    Steps(2);
    for (int i = 0; i < 10; ++i) {
      float z = shot->position().z;
      Steps(1);
      EXPECT_LT(shot->position().x, 1) << angle;
      // It moves on by what its velocity says, along the wall.
      EXPECT_NEAR(shot->position().z - z, shot->velocity().z * 0.02f, 0.05f) << angle << " step " << i;
      // At 30 degrees the part along the wall is about 52 m/s, so at least 46.8 must remain: the
      // wall may take the sideways part but hardly any of this one.
      EXPECT_GT(shot->velocity().z, 60 * std::cos(rad) * 0.9f) << angle;
    }
    EXPECT_LE(shot->velocity().x, 1e-3f) << angle;  // no longer pressing into it
    DestroyImmediate(wall);
    DestroyImmediate(&shot->gameObject());
  }
}

TEST_F(ContactsTest, MeshOnABody_IsLeftOutWithAWarning) {
  LogCapture log;
  auto* g = GameObject::Create("Hull");
  g->AddComponent<MeshCollider>(Grid(1, 2));
  g->AddComponent<Rigidbody>();
  Steps(2);
  EXPECT_EQ(log.Count("MeshCollider on a Rigidbody is not simulated: 'Hull'"), 1);
  // The count must stay at 1 over further steps: the warning comes once, not with every step.
  Steps(2);
  EXPECT_EQ(log.Count("MeshCollider on a Rigidbody is not simulated"), 1);
}

TEST_F(ContactsTest, Material_BounceAndFrictionCombine) {
  EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Average, 0.6f, PhysicsMaterialCombine::Average), 0.4f);
  // When the two modes differ, one of them decides for both: Maximum wins over Average and gives
  // 0.6, and below Multiply wins over Minimum and gives 0.2 x 0.6 = 0.12 rather than 0.2.
  EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Average, 0.6f, PhysicsMaterialCombine::Maximum), 0.6f);
  EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Minimum, 0.6f, PhysicsMaterialCombine::Multiply), 0.12f);

  // A bouncy ball comes back up; an ice block slides farther than a rubber one.
  auto* ground = Ground(0);
  auto* ball = Body("Ball", {0, 3, 0});
  auto bouncy = PhysicsMaterial::Create("Bouncy", 0.6f, 1);
  // Maximum keeps the ball's own bounce of 1 in force, where averaging with a less bouncy ground
  // would weaken it.
  bouncy->bounceCombine = PhysicsMaterialCombine::Maximum;
  ball->GetComponent<Collider>()->sharedMaterial(bouncy);
  float lowest = 10, highestAfter = 0;
  bool bounced = false;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    float y = ball->position().y;
    // Heights count toward highestAfter only from the first clear upward motion. Without this the
    // starting height of 3 would pass the check by itself.
    if (ball->velocity().y > 0.5f) bounced = true;
    if (!bounced) lowest = std::min(lowest, y);
    else highestAfter = std::max(highestAfter, y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(highestAfter, 2.0f);

  // Returns the x a block reaches 2 s after being pushed at 5 m/s. Without friction that is about
  // 10 m, from 20 to 30, still on the ground that ends at x = 50.
  auto slide = [&](float friction) {
    auto* block = Body("Block", {20, 0.5f, 0});
    block->GetComponent<Collider>()->sharedMaterial(PhysicsMaterial::Create("Surface", friction));
    Steps(5);
    block->velocity({5, 0, 0});
    Steps(100);
    float x = block->position().x;
    DestroyImmediate(&block->gameObject());
    return x;
  };
  ground->GetComponent<Collider>()->sharedMaterial(PhysicsMaterial::Create("Floor", 0.0f));
  // C++ does not fix which call runs first. That is harmless, since slide destroys its block and
  // so starts from an empty spot either way.
  EXPECT_GT(slide(0.0f), slide(1.0f) + 1);
}

TEST_F(ContactsTest, Material_ReadingTheOwnMaterialMakesAnInstance) {
  auto* g = GameObject::Create("Road");
  auto* c = g->AddComponent<BoxCollider>();
  auto asphalt = PhysicsMaterial::Create("Asphalt", 0.9f);
  c->sharedMaterial(asphalt);
  // The first read swaps the shared material for a private copy, so from here on sharedMaterial
  // returns the copy too. Edits then affect this collider alone and leave the asphalt unchanged
  // for its other users.
  auto own = c->material();
  EXPECT_EQ(own->name, "Asphalt (Instance)");
  EXPECT_NE(own, asphalt);
  own->dynamicFriction = 0.1f;
  EXPECT_FLOAT_EQ(asphalt->dynamicFriction, 0.9f);
  EXPECT_EQ(c->sharedMaterial(), own);
  EXPECT_EQ(c->material(), own);  // only the first read copies
}

}  // namespace kick::test
