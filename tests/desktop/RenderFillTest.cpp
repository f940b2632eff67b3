// What the desktop renderer works out before it touches the GPU: how much
// of the screen a particle fills and which particles thin out past the fill
// budget, the scaled scene's size, and the dynamic-mesh slots it uploads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/desktop/DynamicMeshCache.h"
#include "app/desktop/ParticleDraw.h"
#include "app/desktop/SceneTarget.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Matrix4x4.h"

using namespace kick;
using namespace kick::desktop;

namespace {

constexpr float kW = 1280, kH = 720;

float Area(Vector3 at, float size) {
  const Matrix4x4 proj = Matrix4x4::Perspective(90, kW / kH, 0.1f, 1000);
  return ParticleScreenArea(proj, at, {1, 0, 0}, {0, 1, 0}, size, kW, kH);
}

}  // namespace

TEST(ParticleFill, ScreenAreaIsTheQuadClippedToTheViewport) {
  // 2 m at 10 m with a 90 degree view: a tenth of the half height each way.
  const float side = 0.1f * kH;
  EXPECT_NEAR(Area({0, 0, 10}, 2), side * side, 2.0f);
  EXPECT_NEAR(Area({0, 0, 20}, 2), side * side / 4, 1.0f);  // twice as far, a quarter of the pixels
  EXPECT_EQ(Area({0, 0, -10}, 2), 0);                        // behind the camera
  EXPECT_EQ(Area({100, 0, 10}, 2), 0);                       // off to the side
  EXPECT_NEAR(Area({0, 0, 1}, 100), kW * kH, 1.0f);          // covers the screen: costs one screen
  // Centred on the right edge: half of it is drawn.
  const float edge = 10 * kW / kH;
  EXPECT_NEAR(Area({edge, 0, 10}, 2), side * side / 2, 2.0f);
}

TEST(ParticleFill, TheCapSharesTheBudgetLeftByTheSmallOnes) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ParticleAreaCap({10, 10, 10}, 100), inf);
  EXPECT_EQ(ParticleAreaCap({}, 0), inf);
  EXPECT_FLOAT_EQ(ParticleAreaCap({1, 100, 100}, 51), 25);
  // Whatever the mix, the capped areas add up to the budget.
  std::vector<float> areas;
  for (int i = 0; i < 500; ++i) areas.push_back(static_cast<float>((i * 7919) % 1000) * 900.0f + 10.0f);
  const float budget = 3 * kW * kH;
  const float cap = ParticleAreaCap(areas, budget);
  double sum = 0;
  for (float a : areas) sum += std::min(a, cap);
  EXPECT_NEAR(sum, budget, budget * 1e-4);
}

TEST(ParticleFill, KeptParticlesStandInForTheThinnedOnes) {
  EXPECT_FLOAT_EQ(ThinnedAlpha(0.3f, 1), 0.3f);
  EXPECT_NEAR(ThinnedAlpha(0.3f, 0.5f), 0.51f, 1e-5f);  // two layers of 0.3 in one
  EXPECT_FLOAT_EQ(ThinnedAlpha(0.5f, 0), 1);
  // A fixed share is kept, the same particles every frame.
  int kept = 0;
  for (uint32_t id = 1; id <= 10000; ++id) {
    const bool k = KeepParticle(id, 1234, 0.25f);
    EXPECT_EQ(k, KeepParticle(id, 1234, 0.25f));
    kept += k ? 1 : 0;
  }
  EXPECT_NEAR(kept, 2500, 150);
  EXPECT_TRUE(KeepParticle(7, 1234, 1));
}

TEST(SceneScale, SizesFollowTheScaleWithinItsRange) {
  struct Case {
    float scale;
    int w, h;
  };
  const Case cases[] = {{1, 1280, 720}, {0.75f, 960, 540}, {0.5f, 640, 360}, {0.2f, 640, 360},
                        {0, 1280, 720}, {2, 1280, 720},    {std::nanf(""), 1280, 720}};
  for (const auto& c : cases) {
    const ScaledSize s = SceneSizeFor(1280, 720, c.scale);
    EXPECT_EQ(s.width, c.w) << c.scale;
    EXPECT_EQ(s.height, c.h) << c.scale;
  }
}

TEST(DynamicMeshUpload, EachTriangleKeepsItsSlotAndBadOnesDrawNothing) {
  DynamicMesh mesh;
  mesh.vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
  mesh.colors({Color::Black()});
  mesh.triangles({0, 1, 2, 0, 5, 1, 2, 1, 3, 2, 3});  // the second names a missing vertex; two left over
  std::vector<uint32_t> idx;
  LitIndicesOf(mesh, 0, static_cast<int>(mesh.triangles().size()), idx);
  EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2, 0, 0, 0, 2, 1, 3}));
  LitIndicesOf(mesh, 7, 1, idx);  // a span inside a triangle uploads the whole triangle
  EXPECT_EQ(idx, (std::vector<uint32_t>{2, 1, 3}));
  std::vector<LitVertex> v;
  LitVerticesOf(mesh, 1, 2, v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].px, 1);
  EXPECT_EQ(v[0].ny, 1);  // no normals: up
  EXPECT_EQ(v[0].r, 1);   // only vertex 0 has a colour: the rest are white
  LitVerticesOf(mesh, 3, 10, v);
  EXPECT_EQ(v.size(), 1u);  // clipped to the vertices there are
}
