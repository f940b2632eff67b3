// The free-ride map, laid out around three start roads heading +z:
//
//   west road  (x = -200): ten stars, then the crash wall across the road
//   centre     (x =    0): twelve stars, a kerb, then the lake ("Water")
//   east road  (x =  200): a big jump with stars over it, a landing run
//
// Around them: rolling hills with a star ring, ramps of three sizes, crates,
// and a barrier shuttling across the south road.
#include <cmath>
#include <vector>

#include "content/BikeContent.h"
#include "content/freeride/FreeRide.h"
#include "platform/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "shell/MoveObject.h"
#include "shell/rotationScript.h"

using namespace kick;

namespace freeride {

namespace {

const Color kHill{0.36f, 0.58f, 0.27f, 1};
const Color kRoad{0.3f, 0.3f, 0.32f, 1};
const Color kStar{1, 0.85f, 0.1f, 1};
const Color kWater{0.15f, 0.4f, 0.75f, 0.7f};
const Color kCrate{0.6f, 0.42f, 0.2f, 1};
const Color kBarrier{0.9f, 0.25f, 0.15f, 1};

constexpr float kHalfSize = 900;  // of the ground

int GroundLayer() { return LayerMask::NameToLayer("Ground"); }

// A round hill: a raised cosine of `radius` and `height`, as a triangle grid.
GameObject* Hill(const char* name, Vector3 centre, float radius, float height) {
  const int n = 24;
  std::vector<Vector3> v;
  std::vector<int> t;
  float step = 2 * radius / n;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float x = -radius + step * float(i), z = -radius + step * float(j);
      float r = std::sqrt(x * x + z * z) / radius;
      float y = r < 1 ? height * 0.5f * (1 + std::cos(r * Mathf::PI)) : 0.0f;
      v.push_back({x, y - 0.02f, z});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});  // clockwise seen from above
    }
  auto mesh = DynamicMesh::Create();
  mesh->vertices(v);
  mesh->triangles(t);
  mesh->RecalculateNormals();
  auto* g = GameObject::Create(name);
  g->layer(GroundLayer());
  g->transform().position(centre);
  g->AddComponent<MeshCollider>(mesh);
  auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, kHill);
  look->mesh = mesh;
  return g;
}

void Strip(const char* name, Vector3 centre, Vector3 size) {
  auto* g = GameObject::Create(name);
  g->transform().position(centre);
  g->transform().localScale(size);
  g->AddComponent<MeshRenderer>(PrimitiveType::Box, kRoad)->receiveLight = true;
}

int starCount = 0;

// A star: a trigger volume tagged "Star" that spins only while on screen.
void Star(Vector3 at) {
  auto* g = GameObject::Create("Star" + std::to_string(++starCount));
  g->tag("Star");
  g->transform().position(at);
  auto* trigger = g->AddComponent<SphereCollider>(1.3f);
  trigger->isTrigger(true);
  g->AddComponent<MeshRenderer>(PrimitiveType::Box, kStar);
  g->transform().localScale({0.8f, 0.8f, 0.14f});
  g->transform().localRotation(Quaternion::Euler(0, 0, 45));
  auto* second = GameObject::Create("StarPoints", &g->transform());
  second->transform().localRotation(Quaternion::Euler(0, 0, 45));
  second->AddComponent<MeshRenderer>(PrimitiveType::Box, kStar);
  // The star stands rolled 45 degrees into a diamond; it turns about the
  // vertical, not about its own rolled axis.
  auto* spin = g->AddComponent<rotationScript>();
  spin->rotationSpeed = {0, 90, 0};
  spin->relativeTo = Space::World;
}

void Crate(Vector3 at, float size) {
  auto* g = GameObject::Create("Crate");
  g->transform().position(at + Vector3{0, size * 0.5f, 0});
  g->transform().localScale({size, size, size});
  g->AddComponent<BoxCollider>();
  g->AddComponent<MeshRenderer>(PrimitiveType::Box, kCrate);
}

}  // namespace

MapPoints BuildMap() {
  starCount = 0;
  MapPoints points;
  testground::FlatGround(kHalfSize, 60);
  testground::Boundary(kHalfSize);

  // The three start roads.
  for (float x : {-200.0f, 0.0f, 200.0f}) Strip("Road", {x, 0.005f, -300}, {8, 0.01f, 500});
  // Start points in bike order: the centre road first.
  for (float x : {0.0f, -200.0f, 200.0f}) {
    auto* start = GameObject::Create("BikeStart");
    start->transform().position({x, 0.4f, -500});
    points.bikeStarts.push_back(&start->transform());
  }

  // West road: stars, then the crash wall 200 m from the start.
  for (int i = 0; i < 10; ++i) Star({-200, 1.2f, -470 + 14.0f * float(i)});
  testground::Wall({-200, 2, -300}, {30, 4, 1})->name("CrashWall");

  // Centre road: twelve stars, a kerb behind the start for gentle knocks, then the lake.
  for (int i = 0; i < 12; ++i) Star({0, 1.2f, -470 + 12.0f * float(i)});
  testground::Wall({0, 0.6f, -508}, {6, 1.2f, 0.6f})->name("Kerb");
  {
    auto* lake = GameObject::Create("Lake");
    lake->tag("Water");
    lake->transform().position({0, 1, -200});
    auto* box = lake->AddComponent<BoxCollider>(Vector3{80, 2.5f, 60});
    box->isTrigger(true);
    auto* surface = GameObject::Create("LakeSurface", &lake->transform());
    surface->transform().localPosition({0, -0.96f, 0});
    surface->transform().localScale({8, 1, 6});
    surface->AddComponent<MeshRenderer>(PrimitiveType::Plane, kWater);
  }

  // East road: a big jump; stars over the flight, a long landing run.
  testground::Ramp({200, 0, -440}, 0, 16, 4.5f, 8)->name("BigRamp");
  for (int i = 0; i < 8; ++i) Star({200, 7.5f - 0.5f * std::fabs(float(i) - 3.5f), -418 + 6.0f * float(i)});

  // Ramps of the other sizes, out in the open.
  testground::Ramp({-80, 0, -380}, 0, 10, 2.2f, 6)->name("MediumRamp");
  testground::Ramp({80, 0, -360}, 90, 6, 1, 5)->name("SmallRamp");
  testground::Ramp({-80, 0, -150}, 180, 10, 2.2f, 6)->name("MediumRamp");
  testground::Ramp({100, 0, -120}, -90, 6, 1, 5)->name("SmallRamp");

  // Hills with a ring of stars round the big one.
  Hill("BigHill", {-350, 0, 0}, 90, 18);
  Hill("Hill", {350, 0, -100}, 60, 9);
  Hill("Hill", {0, 0, 250}, 70, 12);
  for (int i = 0; i < 12; ++i) {
    float a = float(i) / 12.0f * 2 * Mathf::PI;
    float r = 70, x = std::cos(a) * r, z = std::sin(a) * r;
    float rr = r / 90.0f;
    float y = 18 * 0.5f * (1 + std::cos(rr * Mathf::PI));
    Star({-350 + x, y + 1.2f, z});
  }

  // Obstacles: crates and a barrier shuttling across the south road.
  for (int i = 0; i < 6; ++i) Crate({-40.0f + 16.0f * float(i), 0, -60}, 1.2f + 0.3f * float(i % 3));
  testground::Wall({120, 1.5f, 60}, {20, 3, 1}, 30)->name("Wall");
  {
    auto* barrier = GameObject::Create("ShuttlingBarrier");
    barrier->transform().position({-20, 1, 100});
    barrier->transform().localScale({8, 2, 1});
    auto* rb = barrier->AddComponent<Rigidbody>();
    rb->isKinematic(true);
    barrier->AddComponent<BoxCollider>();
    barrier->AddComponent<MeshRenderer>(PrimitiveType::Box, kBarrier);
    auto* move = barrier->AddComponent<MoveObject>();
    move->targetPosition = {20, 1, 100};
    move->speed = 4;
    move->stayDuration = 1.5f;
  }
  return points;
}

}  // namespace freeride
