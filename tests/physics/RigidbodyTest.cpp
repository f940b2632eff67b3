#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace kick::test {

TEST_F(PhysicsTest, Rigidbody_FallsAndRestsOnGround) {
  Ground(0);
  auto* rb = Body("Crate", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f);
}

}  // namespace kick::test
