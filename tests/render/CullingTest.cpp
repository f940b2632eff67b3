#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Fixture.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Culling.h"
#include "platform/render/LODGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace kick {
namespace {

using test::EngineTest;

struct Lcg {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Where a detail band of a renderer is measured from, as the test set it up.
struct Band {
  const Transform* point;
  float nearEdge, farEdge;
};

float Distance(const Bounds& b, Vector3 p) {
  Vector3 lo = b.min(), hi = b.max();
  float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
  float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Every renderer tested one by one, as the renderer did before the grid.
std::vector<Renderer*> BruteForce(const ViewQuery& q, const std::map<const Renderer*, Band>& bands) {
  std::vector<Renderer*> out;
  for (Renderer* r : Renderer::All()) {
    const int layer = r->gameObject().layer();
    if (!r->ShouldDraw() || !((q.cullingMask >> layer) & 1)) continue;
    Bounds b = r->bounds();
    if (!Camera::BoundsInView(q.viewProjection, b)) continue;
    float cull = r->cullDistance();
    if (q.layerCullDistances && q.layerCullDistances[layer] > 0)
      cull = cull > 0 ? std::min(cull, q.layerCullDistances[layer]) : q.layerCullDistances[layer];
    if (cull > 0 && Distance(b, q.eye) > cull) continue;
    if (auto it = bands.find(r); it != bands.end()) {
      float d = (it->second.point->position() - q.eye).Magnitude();
      if (d < it->second.nearEdge || d >= it->second.farEdge) continue;
    }
    out.push_back(r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Renderer*> FromGrid(const ViewQuery& q) {
  std::vector<Renderer*> out;
  Culling::Query(q, out);
  std::sort(out.begin(), out.end());
  return out;
}

// The grid answers exactly what testing every renderer answers, through
// moves of parents and children, objects switched off, layers, cull
// distances, detail bands, rebuilt meshes, swapped shapes and destruction,
// for perspective views from inside and outside the scene and a light's box.
TEST_F(EngineTest, Culling_GridAnswersWhatTestingEveryRendererAnswers) {
  Lcg rnd{7};
  std::vector<GameObject*> objects;
  std::vector<GameObject*> parents;
  std::map<const Renderer*, Band> bands;
  for (int p = 0; p < 12; ++p) {
    auto* g = GameObject::Create("Block");
    g->transform().position({rnd.Range(-400, 400), 0, rnd.Range(-400, 400)});
    parents.push_back(g);
  }
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Plane};
  for (int i = 0; i < 900; ++i) {
    Transform* parent = i % 3 == 0 ? nullptr : &parents[static_cast<size_t>(i) % parents.size()]->transform();
    auto* g = GameObject::Create("Thing", parent);
    g->transform().position({rnd.Range(-500, 500), rnd.Range(0, 30), rnd.Range(-500, 500)});
    // Mostly small, now and then wider than a cell.
    float big = i % 50 == 0 ? 12 : 1;
    g->transform().localScale({rnd.Range(0.3f, 8) * big, rnd.Range(0.3f, 20), rnd.Range(0.3f, 8)});
    g->transform().eulerAngles({0, rnd.Range(0, 360), 0});
    g->layer(i % 7 == 0 ? 9 : 0);
    auto* r = g->AddComponent<MeshRenderer>(shapes[i % 4], Color::White());
    if (i % 5 == 0) r->cullDistance(rnd.Range(50, 300));
    objects.push_back(g);
  }
  // Detail groups: a near and a far renderer each.
  for (int i = 0; i < 40; ++i) {
    auto* g = GameObject::Create("Tree");
    g->transform().position({rnd.Range(-300, 300), 0, rnd.Range(-300, 300)});
    auto* nearPart = GameObject::Create("Near", &g->transform());
    nearPart->transform().localPosition({0, 2, 0});
    auto* nearR = nearPart->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    auto* farR = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic);
    farR->mesh = MeshShapes::Primitive(PrimitiveType::Box);
    float split = rnd.Range(40, 150), end = split + rnd.Range(50, 200);
    g->AddComponent<LODGroup>()->SetLODs({{split, {nearR}}, {end, {farR}}});
    bands[nearR] = {&g->transform(), 0, split};
    bands[farR] = {&g->transform(), split, end};
    objects.push_back(g);
  }

  // One view draws layer 9 only to 120 m and layer 0 to 400 m.
  std::array<float, 32> layerCull{};
  layerCull[9] = 120;
  layerCull[0] = 400;
  auto views = [&]() {
    std::vector<ViewQuery> qs;
    struct Pose {
      Vector3 at, euler;
      float fov;
      int mask;
    };
    const Pose poses[] = {{{0, 3, -600}, {5, 0, 0}, 60, -1},    {{0, 3, 0}, {0, 45, 0}, 90, -1},
                          {{200, 50, 200}, {30, 225, 0}, 40, 1}, {{-100, 2, 100}, {0, 100, 0}, 70, 1 << 9}};
    for (const Pose& p : poses) {
      Matrix4x4 view = Matrix4x4::TRS(p.at, Quaternion::Euler(p.euler), Vector3::One()).inverse();
      ViewQuery q;
      q.viewProjection = Matrix4x4::Perspective(p.fov, 16.0f / 9.0f, 0.3f, 800) * view;
      q.eye = p.at;
      q.cullingMask = p.mask;
      qs.push_back(q);
      if (p.mask == -1) {
        q.layerCullDistances = layerCull.data();
        qs.push_back(q);
      }
    }
    // A light's box, looking down.
    Matrix4x4 lightView = Matrix4x4::TRS({50, 200, 50}, Quaternion::Euler({80, 20, 0}), Vector3::One()).inverse();
    ViewQuery light;
    light.viewProjection = Matrix4x4::Ortho(-60, 60, -60, 60, 1, 400) * lightView;
    light.eye = {50, 3, 40};
    qs.push_back(light);
    return qs;
  };
  auto expectSame = [&](const char* when) {
    for (const ViewQuery& q : views()) {
      auto grid = FromGrid(q);
      auto all = BruteForce(q, bands);
      EXPECT_EQ(grid, all) << when << ": grid " << grid.size() << ", one by one " << all.size();
      EXPECT_FALSE(all.empty()) << when;
    }
  };

  Frames(1);
  expectSame("as built");
  for (int round = 0; round < 4; ++round) {
    // Parents carry their children off; single objects move, turn, grow.
    for (size_t p = 0; p < parents.size(); p += 2)
      parents[p]->transform().position(parents[p]->transform().position() + Vector3{rnd.Range(-150, 150), 0, rnd.Range(-150, 150)});
    for (size_t i = static_cast<size_t>(round); i < objects.size(); i += 7) {
      Transform& t = objects[i]->transform();
      t.position(t.position() + Vector3{rnd.Range(-80, 80), 0, rnd.Range(-80, 80)});
      t.localScale(t.localScale() * rnd.Range(0.5f, 1.5f));
    }
    for (size_t i = static_cast<size_t>(round); i < objects.size(); i += 13) objects[i]->SetActive(round % 2 == 0);
    for (size_t i = static_cast<size_t>(round) + 1; i < objects.size(); i += 17)
      if (auto* r = objects[i]->GetComponent<MeshRenderer>()) {
        r->enabled(!r->enabled());
        r->cullDistance(round % 2 ? 0 : rnd.Range(20, 200));
      }
    for (size_t i = static_cast<size_t>(round) + 2; i < objects.size(); i += 19) objects[i]->layer(round % 2 ? 9 : 0);
    // A mesh rebuilt in place and a primitive swapped for a bigger one.
    for (size_t i = 900; i < objects.size(); i += 9) {
      auto* farR = objects[i]->GetComponent<MeshRenderer>();
      auto verts = farR->mesh->vertices();
      for (auto& v : verts) v = v * 30.0f;
      farR->mesh->vertices(verts);
    }
    for (size_t i = static_cast<size_t>(round) + 3; i < 900; i += 23) {
      auto* r = objects[i]->GetComponent<MeshRenderer>();
      r->shape = r->shape == PrimitiveType::Plane ? PrimitiveType::Box : PrimitiveType::Plane;
      r->BoundsChanged();
    }
    expectSame("after changes, before a frame");
    Frames(1);
    expectSame("after a frame");
  }
  // Destroyed objects leave the grid at the end of the frame.
  for (size_t i = 0; i < 900; i += 4) Destroy(objects[i]);
  Frames(1);
  expectSame("after destruction");
}

// A detail group draws each level within its band of distance and nothing
// beyond the last; a renderer named in two levels spans both.
TEST_F(EngineTest, LODGroup_EachLevelSeenWithinItsBandOfDistance) {
  auto* camGo = GameObject::Create("Camera");
  camGo->tag("MainCamera");
  camGo->AddComponent<Camera>()->farClipPlane = 1000;
  auto* tree = GameObject::Create("Tree");
  auto* full = tree->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  auto* trunk = GameObject::Create("Trunk", &tree->transform())->AddComponent<MeshRenderer>(PrimitiveType::Cylinder);
  auto* coarse = GameObject::Create("Coarse", &tree->transform())->AddComponent<MeshRenderer>(PrimitiveType::Box);
  tree->AddComponent<LODGroup>()->SetLODs({{50, {full, trunk}}, {200, {coarse, trunk}}});
  struct Case {
    float distance;
    bool full, trunk, coarse;
  };
  const Case cases[] = {{10, true, true, false}, {49, true, true, false}, {51, false, true, true},
                        {199, false, true, true}, {201, false, false, false}, {600, false, false, false}};
  for (const Case& c : cases) {
    tree->transform().position({0, 0, c.distance});
    Frames(1);
    EXPECT_EQ(full->isVisible(), c.full) << c.distance;
    EXPECT_EQ(trunk->isVisible(), c.trunk) << c.distance;
    EXPECT_EQ(coarse->isVisible(), c.coarse) << c.distance;
  }
  // Without the group everything is seen at any distance in view.
  DestroyImmediate(tree->GetComponent<LODGroup>());
  Frames(1);
  EXPECT_TRUE(full->isVisible());
  EXPECT_TRUE(coarse->isVisible());
}

// Street furniture beyond its cull distance is neither drawn nor visible;
// a box is measured to its nearest side, so a long wall close by stays.
TEST_F(EngineTest, CullDistance_MeasuredToTheNearestPointOfTheBox) {
  auto* camGo = GameObject::Create("Camera");
  camGo->tag("MainCamera");
  camGo->AddComponent<Camera>()->farClipPlane = 1000;
  auto* bench = GameObject::Create("Bench")->AddComponent<MeshRenderer>(PrimitiveType::Box);
  bench->cullDistance(250);
  auto* wall = GameObject::Create("Wall");
  wall->transform().position({0, 0, 300});
  wall->transform().localScale({4, 4, 200});  // reaches back to 200 m
  auto* wallR = wall->AddComponent<MeshRenderer>(PrimitiveType::Box);
  wallR->cullDistance(250);
  struct Case {
    float at;
    bool seen;
  };
  for (Case c : {Case{100, true}, Case{249, true}, Case{252, false}, Case{800, false}}) {
    bench->transform().position({0, 0, c.at + 0.5f});  // its near face at `at`
    Frames(1);
    EXPECT_EQ(bench->isVisible(), c.seen) << c.at;
  }
  EXPECT_TRUE(wallR->isVisible());
  bench->cullDistance(0);
  Frames(1);
  EXPECT_TRUE(bench->isVisible());
}

// A camera's distance for a layer limits that layer's renderers; one's own
// nearer cull distance still holds, and other layers are untouched.
TEST_F(EngineTest, LayerCullDistance_LimitsOnlyItsLayer) {
  auto* camGo = GameObject::Create("Camera");
  camGo->tag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->farClipPlane = 1000;
  cam->layerCullDistances[9] = 100;
  struct Case {
    int layer;
    float own, at;
    bool seen;
  };
  const Case cases[] = {{9, 0, 90, true}, {9, 0, 150, false}, {0, 0, 150, true}, {9, 50, 80, false}, {9, 300, 150, false}, {0, 50, 80, false}};
  for (const Case& c : cases) {
    auto* g = GameObject::Create("Thing");
    g->layer(c.layer);
    g->transform().position({0, 0, c.at + 0.5f});
    auto* r = g->AddComponent<MeshRenderer>(PrimitiveType::Box);
    r->cullDistance(c.own);
    Frames(1);
    EXPECT_EQ(r->isVisible(), c.seen) << "layer " << c.layer << " own " << c.own << " at " << c.at;
    Destroy(g);
  }
}

}  // namespace
}  // namespace kick

namespace kick {
namespace {

// A city's cells emptied by its unload are let go; what comes after is
// still answered exactly, old places included.
TEST_F(EngineTest, Culling_EmptiedCellsAreLetGo) {
  std::vector<GameObject*> city;
  for (int i = 0; i < 300; ++i) {
    auto* g = GameObject::Create("Block");
    g->transform().position({static_cast<float>(i % 20) * 70.0f, 0, static_cast<float>(i / 20) * 70.0f});
    g->AddComponent<MeshRenderer>(PrimitiveType::Box);
    city.push_back(g);
  }
  Frames(1);
  ViewQuery q;
  q.viewProjection = Matrix4x4::Ortho(-2000, 2000, -2000, 2000, -2000, 2000);
  EXPECT_EQ(FromGrid(q).size(), 300u);
  const size_t full = Culling::CellCount();
  EXPECT_GE(full, 300u);
  for (size_t i = 0; i + 10 < city.size(); ++i) Destroy(city[i]);
  Frames(1);
  Culling::Refresh();
  EXPECT_LT(Culling::CellCount(), full / 2);
  // The ten that stayed, a newcomer where the city was, and one moved across.
  auto* late = GameObject::Create("Late");
  late->transform().position({140, 0, 70});
  late->AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  city.back()->transform().position({700, 0, 700});
  Frames(1);
  EXPECT_EQ(FromGrid(q), BruteForce(q, {}));
  EXPECT_EQ(FromGrid(q).size(), 11u);
}

}  // namespace
}  // namespace kick
