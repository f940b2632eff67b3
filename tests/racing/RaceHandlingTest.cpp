#include <cmath>
#include <cstdio>

#include "RaceFixture.h"
#include "content/RaceContent.h"
#include "platform/Mathf.h"
#include "platform/physics/Collider.h"

namespace kick::test {

namespace {

float Heading(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

struct Handling {
  float heldG = 0;   // sideways pull of a held full turn at 32 m/s, in g
  float tapDeg = 0;  // heading change of a 0.2 s full tap at 32 m/s
};

}  // namespace

// Every race bike steers within what a rider can hold on the arcade bike: a
// held full turn at 32 m/s pulls under 2 g and a 0.2 s tap turns it less than
// 15 degrees, yet it still turns (a bike that cannot turn is no better).
TEST_F(RaceTest, RaceBikesSteerWithinTheArcadeBikesLimits) {
  std::vector<std::string> bikes;
  for (const RaceBikeSpec& s : PlayerBikeSpecs()) bikes.push_back("PlayerVehicles/" + s.name);
  for (const RaceBikeSpec& s : AiBikeSpecs()) bikes.push_back("AIVehicles/" + s.name);
  auto measure = [&](const std::string& templ, bool tap) {
    engine.reset();
    engine = std::make_unique<Engine>();
    Motorbike_Controller* bike = BikeOnFlat(templ, {0, 0.4f, -700});
    if (auto* ai = bike->GetComponent<OpponentControl>()) ai->enabled(false);
    bike->controllable = true;
    Rigidbody* body = bike->rigid.get();
    bike->motorInput = 1;
    for (int i = 0; i < 60 * 20 && body->velocity().Magnitude() < 32; ++i) Frames(1);
    bike->motorInput = 0;
    Handling h;
    float before = Heading(bike->transform());
    if (tap) {
      bike->steerInput = 1;
      Step(0.2f);
      bike->steerInput = 0;
      Step(1.5f);
      h.tapDeg = std::fabs(Mathf::DeltaAngle(before, Heading(bike->transform())));
    } else {
      bike->steerInput = 1;
      Step(1);
      // The pull, held over the next second: speed times the turn rate.
      float sum = 0;
      int n = 0;
      for (int i = 0; i < 60; ++i) {
        float h0 = Heading(bike->transform());
        Frames(1);
        float rate = Mathf::DeltaAngle(h0, Heading(bike->transform())) * Mathf::Deg2Rad * 60;
        sum += std::fabs(rate) * body->velocity().Magnitude() / 9.81f;
        ++n;
      }
      h.heldG = sum / float(n);
    }
    return h;
  };
  for (const std::string& b : bikes) {
    float held = measure(b, false).heldG;
    float tap = measure(b, true).tapDeg;
    std::printf("%-26s held turn %.2f g, 0.2 s tap %.1f deg\n", b.c_str(), held, tap);
    EXPECT_LT(held, 2.0f) << b;
    EXPECT_GT(held, 0.8f) << b;
    EXPECT_LT(tap, 15.0f) << b;
    EXPECT_GT(tap, 3.0f) << b;
  }
}

// A barrier met at a shallow angle costs a little speed, one met squarely
// nearly all of it; a hit hard enough unsettles the bike (no drive for a
// moment) while a glance does not.
TEST_F(RaceTest, BarrierCostsSpeedByTheAngleItIsMetAt) {
  struct Case {
    float angle;  // between the bike's path and the wall
    float keptAtMost, keptAtLeast;
    bool unsettled;
  };
  const Case cases[] = {{5, 0.97f, 0.8f, false}, {20, 0.8f, 0.3f, true}, {60, 0.4f, 0.0f, true}};
  for (const Case& c : cases) {
    engine.reset();
    engine = std::make_unique<Engine>();
    Motorbike_Controller* bike = BikeOnFlat("PlayerVehicles/Sportbike_1", {0, 0.4f, -700});
    bike->controllable = true;
    Rigidbody* body = bike->rigid.get();
    bike->motorInput = 1;
    for (int i = 0; i < 60 * 20 && body->velocity().Magnitude() < 30; ++i) Frames(1);
    bike->motorInput = 0;
    // A long wall whose side makes the case's angle with the path, crossing
    // it ahead of the bike.
    Vector3 centre = bike->transform().position() + Vector3{3, 0.6f, 12};
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPositionAndRotation(centre, Quaternion::Euler(0, -c.angle, 0));
    wall->AddComponent<BoxCollider>(Vector3{2, 3, 200});
    float before = 0, unsettled = 0;
    int sinceContact = -1;
    for (int i = 0; i < 60 * 4 && sinceContact < 18; ++i) {
      Vector3 v0 = body->velocity();
      if (sinceContact < 0) before = v0.Magnitude();
      Frames(1);
      Vector3 v1 = body->velocity();
      if (sinceContact < 0 && (Vector3::Angle(v0, v1) > 0.3f || v1.Magnitude() < 0.98f * v0.Magnitude())) sinceContact = 0;
      if (sinceContact >= 0) ++sinceContact;
      unsettled = std::max(unsettled, bike->unsettleTime);
    }
    ASSERT_GE(sinceContact, 0) << c.angle;
    float kept = Vector3{body->velocity().x, 0, body->velocity().z}.Magnitude() / before;
    std::printf("wall at %.0f deg: kept %.2f of %.1f, unsettled %.2f s\n", c.angle, kept, before, unsettled);
    EXPECT_LE(kept, c.keptAtMost) << c.angle;
    EXPECT_GE(kept, c.keptAtLeast) << c.angle;
    EXPECT_EQ(unsettled > 0, c.unsettled) << c.angle;
  }
}

}  // namespace kick::test

namespace kick::test {

// Put back on the route after riding fast, a bike with no throttle stays
// where it was put: its wheels do not keep the spin they had.
TEST_F(RaceTest, RespawnStopsTheWheels) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) { r.totalRacers = 1; }, false);
  Statistics* p = Player();
  ASSERT_NE(p, nullptr);
  auto* bike = p->GetComponent<Motorbike_Controller>();
  p->GetComponent<PlayerControl>()->enabled(false);
  Step(7);  // the countdown
  ASSERT_TRUE(race->raceStarted);
  bike->motorInput = 1;
  Step(6);
  ASSERT_GT(bike->currentSpeed, 60);
  bike->motorInput = 0;
  race->RespawnRacer(&p->transform(), p->lastPassedNode.get());
  Step(3);
  EXPECT_LT(bike->currentSpeed, 5);
}

}  // namespace kick::test
