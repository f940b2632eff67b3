// Meshes beyond what one part of Bullet's mesh tree can number (2^21
// triangles) are built as several parts: rays and contacts work across all of
// them and report the mesh's own triangle index.
#include <gtest/gtest.h>


#include "WheelFixture.h"
#include "platform/Log.h"

namespace kick::test {

class MeshLimitTest : public WheelTest {
 protected:
  void TearDown() override {
    physics_detail::MeshPartTriangleLimit() = 1 << 21;
    WheelTest::TearDown();
  }
};

TEST_F(MeshLimitTest, SplitMesh_RaysFindEveryTriangleAndCarsRideOnIt) {
  physics_detail::MeshPartTriangleLimit() = 100;  // 800 triangles in 8 parts
  const int cells = 20;
  const float half = 20, cell = 2 * half / cells;
  GameObject::Create("Ground")->AddComponent<MeshCollider>(Grid(half, cells));
  Steps(1);
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // A point in the cell's first triangle (a, c, b: its back-left half).
      float x = -half + (float(i) + 0.25f) * cell, z = -half + (float(j) + 0.25f) * cell;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({x, 1, z}, Vector3::Down(), hit, 2)) << i << "," << j;
      EXPECT_EQ(hit.triangleIndex, 2 * (j * cells + i)) << i << "," << j;
      EXPECT_NEAR(hit.distance, 1, 1e-4f);
    }
  Car car = MakeCar({10, CarRestHeight(), 10});
  auto* box = Body("Box", {-10, 2, -10});
  Steps(150);
  for (auto* w : car.all) EXPECT_TRUE(w->isGrounded());
  EXPECT_NEAR(car.body->position().y, CarRestHeight(), 0.01f);
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);  // resting on the mesh
}

TEST_F(MeshLimitTest, SplitMesh_TooManyPartsIsRefusedWithAnError) {
  physics_detail::MeshPartTriangleLimit() = 1;  // 2 048 triangles would need 2 048 parts
  LogCapture log;
  GameObject::Create("Huge")->AddComponent<MeshCollider>(Grid(10, 32));
  Steps(1);
  EXPECT_TRUE(log.Contains("MeshCollider 'Huge' has 2048 triangles"));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0.1f, 1, 0.1f}, Vector3::Down(), hit, 2));
}

TEST_F(MeshLimitTest, JustOverTheTreeLimit_AWheelRayHitsTheMesh) {
  // 1025 x 1024 cells: 2 099 200 triangles, just past 2^21.
  auto big = DynamicMesh::Create();
  {
    std::vector<Vector3> v;
    std::vector<int> t;
    const int nx = 1025, nz = 1024;
    v.reserve(size_t(nx + 1) * (nz + 1));
    t.reserve(size_t(nx) * nz * 6);
    for (int j = 0; j <= nz; ++j)
      for (int i = 0; i <= nx; ++i) v.push_back({float(i) - 512, 0, float(j) - 512});
    for (int j = 0; j < nz; ++j)
      for (int i = 0; i < nx; ++i) {
        int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
        t.insert(t.end(), {a, c, b, b, c, d});
      }
    big->vertices(v);
    big->triangles(t);
  }
  auto* mesh = GameObject::Create("Ground")->AddComponent<MeshCollider>(big);
  ASSERT_GT(mesh->triangleCount(), 1 << 21);
  Car car = MakeCar({400, CarRestHeight(), 400});
  Steps(5);
  for (auto* w : car.all) EXPECT_TRUE(w->isGrounded());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({511.25f, 1, 511.25f}, Vector3::Down(), hit, 2));
  EXPECT_EQ(hit.triangleIndex, 2 * (1023 * 1025 + 1023));  // the last cell's first triangle
}

}  // namespace kick::test
