// The arcade bike against the test ground's obstacles: sliding along walls,
// and random rides around the ramp, slope and wall that must never leave the
// bike stuck off its wheels (the full campaign is a bench).
#include <gtest/gtest.h>

#include "BikeFixture.h"
#include "RandomRide.h"

namespace kick::test {

// A long wall along z; the bike meets it at a glancing angle on the throttle
// and must go on along it, covering the ground its speed says, never
// climbing it.
TEST_F(BikeTest, Wall_GlancingApproachKeepsTheBikeMovingAlongIt) {
  testground::FlatGround(600, 50);
  testground::Wall({5.5f, 2, 200}, {1, 4, 600});
  for (float angle : {10.0f, 20.0f, 30.0f}) {
    GameObject* g = testground::SpawnRivoBike({2.5f, 0.4f, 0}, angle);
    bike = g->GetComponent<RivoBikeController>();
    Step(0.5f);
    float rad = angle * Mathf::Deg2Rad;
    Body().velocity(Vector3{std::sin(rad), 0, std::cos(rad)} * 40);
    Hold(KeyCode::W);
    float along = 0;
    for (int i = 0; i < 8; ++i) {
      Vector3 p0 = Body().position();
      float speed = Body().velocity().Magnitude();
      Step(0.1f);
      Vector3 p1 = Body().position();
      along += p1.z - p0.z;
      // The distance covered matches the speed it reads (a frozen bike reads
      // its full speed and covers nothing).
      EXPECT_NEAR((p1 - p0).Magnitude() / 0.1f, (speed + Body().velocity().Magnitude()) * 0.5f, 0.25f * speed + 1) << angle << " " << i;
      EXPECT_LT(p1.x, 5.0f) << angle;
      EXPECT_LT(p1.y, 0.6f) << angle;  // on the ground, not up the wall
    }
    EXPECT_GT(along, 8) << angle;
    ReleaseAll();
    DestroyImmediate(g);
  }
}

// A seeded sample of the random-ride campaign near the ramp, slope and wall
// (seeds whose bikes ended on their noses while the wheel rays saw the bike's
// own body and the steep faces).
TEST_F(BikeTest, RandomRides_NeverEndStuckOffTheWheels) {
  for (unsigned seed : {32u, 90u, 123u, 133u, 147u, 189u, 207u, 271u}) {
    engine.reset();
    engine = std::make_unique<Engine>();
    bikerides::RideResult r = bikerides::Ride(*engine, seed);
    EXPECT_FALSE(r.stuck || r.recovered) << "seed " << seed << ": " << r.why << " at " << r.where.x << " " << r.where.y << " "
                          << r.where.z;
  }
}

}  // namespace kick::test
