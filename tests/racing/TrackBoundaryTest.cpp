// The edge of a race track's ground is walled: a bike that leaves the road
// over the barrier cannot ride off into the drop beyond the grass.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/physics/Collider.h"

namespace kick::test {

TEST_F(RaceTest, TrackGround_IsWalledAllRound) {
  {
    BuildScope scope;
    BuildRaceTrack(Oval());
  }
  Frames(1);
  // From outside the oval's barrier, outward in sixteen directions at a
  // bike's height: a boundary wall before the ground's edge every time.
  const Vector3 centre{0, 0, -80};
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * Mathf::PI * float(i) / 16;
    const Vector3 out{std::sin(a), 0, std::cos(a)};
    const Vector3 from = centre + Vector3{out.x * 180, 1, out.z * 100};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, out, hit, 2000, LayerMask::Everything(), QueryTriggerInteraction::Ignore)) << i;
    EXPECT_EQ(hit.collider()->gameObject().name(), "BoundaryWall") << i;
  }
}

}  // namespace kick::test
