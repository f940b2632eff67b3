/*
 * Builds a repeatable city as a rendering load: a grid of blocks full of static props, cars
 * circulating on the streets between them, and a camera that follows one car. Register stores the
 * options and hands Build to the scene manager, so the options must be in place before the scene
 * is loaded. Build lays out the blocks first, optionally batches them, and only then adds the cars
 * and the camera, which needs a car to chase. A single random sequence runs through blocks and
 * cars alike, so adding, removing or reordering a draw changes everything placed after it.
 */
#include "bench/desktop/CityBench.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LODGroup.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatching.h"

namespace citybench {

namespace {

using namespace kick;

// Read while the scene is being built, not when it is registered, so a later Register call affects
// the next load.
Options options;

constexpr int kBlocks = 20;          // per side
constexpr float kPitch = 100;        // block plus street, metres
// 1000 m: the city spans -1000 to 1000 on both axes, centred on the origin.
constexpr float kHalf = kBlocks * kPitch * 0.5f;
constexpr float kStreet = 16;
constexpr int kCars = 200;

// A fixed sequence: the city is the same every run.
struct Random {
  uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can be 0 but
    // never reaches 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// The position is in world space although the object has a parent, while the scale is local.
// Blocks and city keep their default transforms, so props come out at the size given.
GameObject* Prop(const char* name, Transform& parent, PrimitiveType shape, Vector3 position, Vector3 scale, Color color) {
  auto* g = GameObject::Create(name, &parent);
  g->transform().position(position);
  g->transform().localScale(scale);
  g->AddComponent<MeshRenderer>(shape, color);
  return g;
}

// Drives along one street and wraps round at the city's edge; where it is
// follows from the scene clock alone.
class CityCar : public Behaviour {
 public:
  Vector3 start;
  Vector3 direction;
  float speed = 12;

  void Update() override {
    // Derived from the start point each frame instead of adding up steps, so the frame rate cannot
    // make a car drift.
    float along = speed * Time::timeSinceLevelLoad();
    float s = Dot(start, direction) + kHalf + along;
    // The cast truncates, which equals rounding down because s is not negative here. With a start
    // 900 m along and 250 m driven, s = 2150 becomes 150, which puts the car at -850.
    s -= 2 * kHalf * static_cast<float>(static_cast<int>(s / (2 * kHalf)));
    // Removes the start's share along the street, keeping lane and height, then adds the wrapped
    // distance. This needs a direction of unit length.
    Vector3 p = start - direction * Dot(start, direction) + direction * (s - kHalf);
    transform().position(p);
  }

 private:
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

// Behind and above the chased car, looking a little down along the street.
class ChaseCamera : public Behaviour {
 public:
  Transform* target = nullptr;
  void LateUpdate() override {
    if (!target) return;
    Vector3 f = target->forward();
    transform().position(target->position() - f * 9.0f + Vector3{0, 3.2f, 0});
    // Multiplied on the right, the 8 degree pitch turns about the car's own sideways axis,
    // whichever way it is heading.
    transform().rotation(target->rotation() * Quaternion::Euler({8, 0, 0}));
  }
};

// Fifty objects a block: twelve buildings with a plant room on the roof,
// eight trees (trunk and crown), and street furniture: four lamp posts,
// three benches and three bins.
void BuildBlock(Transform& city, Random& rnd, float cx, float cz, const std::shared_ptr<DynamicMesh>& farCrown) {
  // None of the option branches below draws a random number, so the city has the same layout with
  // and without cull distances.
  auto* block = GameObject::Create("Block", &city);
  Transform& b = block->transform();
  const float inner = kPitch - kStreet;  // 84 m of lots and pavement
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      // Lots are 21 by 28 m, and buildings fill all but 5 m each way. Placing a box at h / 2 puts
      // its foot on the ground.
      float lotX = inner / 4, lotZ = inner / 3;
      float x = cx - inner / 2 + lotX * (static_cast<float>(i) + 0.5f);
      float z = cz - inner / 2 + lotZ * (static_cast<float>(j) + 0.5f);
      float h = rnd.Range(8, 60);
      float g = rnd.Range(0.45f, 0.8f);
      Color c{g, g * rnd.Range(0.9f, 1.0f), g * rnd.Range(0.85f, 1.05f), 1};
      auto* building = Prop("Building", b, PrimitiveType::Box, {x, h / 2, z}, {lotX - 5, h, lotZ - 5}, c);
      auto* roof = Prop("Plant Room", b, PrimitiveType::Box, {x + rnd.Range(-2, 2), h + 1.2f, z + rnd.Range(-2, 2)},
                        {rnd.Range(3, 6), 2.4f, rnd.Range(3, 6)}, c * 0.8f);
      // Keeps the roof opaque whatever the 0.8 did to alpha; only the colour should darken.
      roof->GetComponent<MeshRenderer>()->color.a = 1;
      if (options.cullDistances) {
        // Far off the bare block is enough: the roof's detail goes first.
        // (Both stand still, so the roof need not hang under the building.)
        auto* body = building->GetComponent<MeshRenderer>();
        // The body is listed in both levels, so it stays visible when the roof drops out at 350 m.
        building->AddComponent<LODGroup>()->SetLODs(
            {{350, {body, roof->GetComponent<MeshRenderer>()}}, {2000, {body}}});
      }
    }
  // Along the pavement, a few metres in from the kerb.
  auto edge = [&](int k, int n) {
    // Successive k move to the next side while t advances along it. For k = 0 of 8, t = 0.0625 and
    // a = -36.75; k = 4 returns to the same side at a = 5.25.
    float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
    int side = k % 4;
    float a = -inner / 2 + inner * t;
    float o = inner / 2 - 1.2f;
    switch (side) {
      case 0: return Vector3{cx + a, 0, cz - o};
      case 1: return Vector3{cx + o, 0, cz + a};
      case 2: return Vector3{cx - a, 0, cz + o};
      default: return Vector3{cx - o, 0, cz - a};
    }
  };
  for (int k = 0; k < 8; ++k) {
    Vector3 p = edge(k, 8);
    auto* trunk = Prop("Tree", b, PrimitiveType::Cylinder, p + Vector3{0, 1.5f, 0}, {0.4f, 1.5f, 0.4f}, {0.42f, 0.3f, 0.2f, 1});
    float s = rnd.Range(2.6f, 3.6f);
    Color leaves{0.2f, rnd.Range(0.45f, 0.6f), 0.22f, 1};
    auto* crown = Prop("Crown", b, PrimitiveType::Sphere, p + Vector3{0, 3 + s * 0.4f, 0}, {s, s, s}, leaves);
    if (options.cullDistances) {
      // Up close the round crown on its trunk; farther a coarse crown alone;
      // past 600 m (deep in the fog) nothing.
      auto* coarse = crown->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, leaves);
      // One mesh is shared by all 3200 trees. The renderer sits on the crown's object and so takes
      // its position and scale.
      coarse->mesh = farCrown;
      auto* lod = trunk->AddComponent<LODGroup>();
      // The crown now has two mesh renderers; this lookup relies on getting the round one, added
      // first.
      lod->SetLODs({{200, {trunk->GetComponent<MeshRenderer>(), crown->GetComponent<MeshRenderer>()}}, {600, {coarse}}});
    }
  }
  auto furniture = [&](GameObject* g) {
    if (options.cullDistances) g->GetComponent<MeshRenderer>()->cullDistance(250);
  };
  for (int k = 0; k < 4; ++k)
    furniture(Prop("Lamp", b, PrimitiveType::Cylinder, edge(k, 4) + Vector3{0.6f, 3, 0.6f}, {0.15f, 3, 0.15f}, {0.25f, 0.25f, 0.28f, 1}));
  for (int k = 0; k < 3; ++k)
    furniture(Prop("Bench", b, PrimitiveType::Box, edge(k + 1, 4) + Vector3{-0.8f, 0.25f, 0.8f}, {1.8f, 0.5f, 0.6f}, {0.5f, 0.33f, 0.2f, 1}));
  for (int k = 0; k < 3; ++k)
    furniture(Prop("Bin", b, PrimitiveType::Cylinder, edge(k + 2, 4) + Vector3{1.4f, 0.45f, -1.4f}, {0.5f, 0.45f, 0.5f}, {0.2f, 0.35f, 0.25f, 1}));
}

void Build() {
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.0015f;
  RenderSettings::fogColor = {0.74f, 0.8f, 0.88f, 1};
  auto* sun = GameObject::Create("Sun");
  sun->transform().eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  auto* ground = GameObject::Create("Ground");
  // Reckons with a plane 10 units wide: a scale of 220 covers 2200 m, 100 m past the city on each
  // side.
  ground->transform().localScale({2 * kHalf / 10 + 20, 1, 2 * kHalf / 10 + 20});
  // Flat ground only receives shadows, as the game's grounds do.
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.3f, 0.31f, 0.33f, 1})->castShadows = false;

  Random rnd{12345};
  auto* city = GameObject::Create("City");
  auto farCrown = MeshShapes::Primitive(PrimitiveType::Sphere, 6);
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j)
      BuildBlock(city->transform(), rnd, -kHalf + kPitch * (static_cast<float>(i) + 0.5f),
                 -kHalf + kPitch * (static_cast<float>(j) + 0.5f), farCrown);

  // Must come after the blocks are complete and before anything moves. The cars are not children
  // of the city, so they stay out of the batches.
  if (options.batching) StaticBatching::Combine(*city);

  Transform* chased = nullptr;
  for (int k = 0; k < kCars; ++k) {
    auto* car = GameObject::Create("Car");
    auto* drive = car->AddComponent<CityCar>();
    // 20 blocks have 21 street lines, counting both outer edges; the modulo guards the upper end.
    int street = static_cast<int>(rnd.Next() * (kBlocks + 1)) % (kBlocks + 1);
    float line = -kHalf + kPitch * static_cast<float>(street);
    bool alongZ = k % 2 == 0;
    float sign = rnd.Next() < 0.5f ? 1.0f : -1.0f;
    // The first car takes the middle street heading along +z. Its draws above are still made, so
    // the cars after it are unaffected.
    if (k == 0) line = 0, sign = 1, alongZ = true;
    float lane = sign * 3.5f;
    float at = rnd.Range(-kHalf, kHalf);
    drive->direction = alongZ ? Vector3{0, 0, sign} : Vector3{sign, 0, 0};
    // The opposite signs of the lane offset keep cars on the same side of the road relative to
    // their heading on both axes, with oncoming traffic on the other side.
    drive->start = alongZ ? Vector3{line + lane, 0.75f, at} : Vector3{at, 0.75f, line - lane};
    drive->speed = rnd.Range(9, 16);
    car->transform().rotation(Quaternion::LookRotation(drive->direction));
    car->transform().position(drive->start);
    Color paint{rnd.Range(0.1f, 0.9f), rnd.Range(0.1f, 0.9f), rnd.Range(0.1f, 0.9f), 1};
    auto* body = car->AddComponent<MeshRenderer>(PrimitiveType::Box, paint);
    body->gloss = 0.5f;
    car->transform().localScale({1.8f, 1.1f, 4.2f});
    auto* cabin = GameObject::Create("Cabin", &car->transform());
    // Local values are multiplied by the car's scale: 0.85 * 1.1 lifts the cabin's centre about
    // 0.94 m above the body's.
    cabin->transform().localPosition({0, 0.85f, -0.1f});
    cabin->transform().localScale({0.85f, 0.6f, 0.5f});
    cabin->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.15f, 0.2f, 0.25f, 1})->gloss = 0.8f;
    if (k == 0) chased = &car->transform();
  }
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  // Nearer than the buildings' 2000 m limit, so distant buildings are cut off by this plane first.
  camera->farClipPlane = 1000;
  cam->AddComponent<ChaseCamera>()->target = chased;
  (void)options;
}

}  // namespace

// Call before loading "CityBench"; the options are copied, so the caller's object need not outlive
// the call.
void Register(const Options& o) {
  options = o;
  SceneManager::Register("CityBench", Build);
}

}  // namespace citybench
