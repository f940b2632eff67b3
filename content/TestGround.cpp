// The test ground, "TestGround": a flat square 4 km across
// (top speed holds for 30 s on the straight), a ramp to jump from, a slope
// steeper than 20 degrees, a wall, the bike with keyboard input and on-screen
// hold buttons, a chase view, and light. The bike's tests and benchmarks ride
// it; free ride has a map of its own.
#include <cmath>
#include <vector>

#include "bike/BikeInputProvider.h"
#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"
#include "content/BikeContent.h"
#include "content/MeshBuilder.h"
#include "content/ChaseView.h"
#include "content/GroundLook.h"
#include "content/UiBuild.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

using namespace kick;

void RegisterRivoBikeTemplates();

namespace {

const Color kGrass{0.32f, 0.55f, 0.25f, 1};
const Color kConcrete{0.62f, 0.62f, 0.6f, 1};
const Color kBrick{0.6f, 0.3f, 0.22f, 1};
const Color kAsphalt{0.42f, 0.42f, 0.44f, 1};
const Color kDirt{0.55f, 0.42f, 0.3f, 1};

int GroundLayer() { return LayerMask::NameToLayer("Ground"); }

using content::MeshBuilder;

GameObject* MeshObject(const char* name, Vector3 at, float yaw, const MeshBuilder& b, Color color) {
  auto* g = GameObject::Create(name);
  g->layer(GroundLayer());
  g->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  auto mesh = b.Make();
  g->AddComponent<MeshCollider>(mesh);
  auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Dynamic, color);
  look->mesh = mesh;
  look->surface = Surface::Concrete;
  look->surfaceTiling = 2;
  return g;
}

// A wedge: foot at z = 0 on the ground, top edge at z = length, sheer back.
MeshBuilder Wedge(float length, float height, float width) {
  MeshBuilder b;
  float w = width * 0.5f;
  Vector3 a{-w, 0, 0}, bb{w, 0, 0}, c{-w, height, length}, d{w, height, length};
  Vector3 e{-w, 0, length}, f{w, 0, length};
  b.Quad(a, bb, d, c, Vector3{0, length, -height});  // the riding surface
  b.Quad(e, f, d, c, Vector3::Forward());            // the back
  b.Tri(a, e, c, Vector3::Left());
  b.Tri(bb, f, d, Vector3::Right());
  return b;
}

// The hold buttons sit in the bottom corners under the thumbs, whatever the window's shape.
void OnScreenControls(BikeInputProvider* input) {
  auto* canvas = content::Canvas("BikeControls");
  Transform* root = &canvas->transform();
  auto button = [&](const char* name, const Anchor& corner, Vector2 position, Vector2 size, const char* caption) {
    auto* g = content::Panel(name, root, At(corner, position, size), Color{0, 0, 0, 0.35f});
    content::Label(std::string(name) + "Label", &g->transform(), Spread(), caption, 40);
    return g->AddComponent<UiButton_Rivo>();
  };
  input->SteeringLeftButton = button("SteeringLeftButton", Anchors::BottomLeft, {40, 40}, {200, 200}, "<");
  input->SteeringRightButton = button("SteeringRightButton", Anchors::BottomLeft, {260, 40}, {200, 200}, ">");
  input->AccelerateButton = button("AccelerateButton", Anchors::BottomRight, {-40, 40}, {200, 200}, "GO");
  input->ReverseButton = button("ReverseButton", Anchors::BottomRight, {-260, 40}, {200, 200}, "BRK");
  input->HandBrakeButton = button("HandBrakeButton", Anchors::BottomRight, {-260, 260}, {200, 140}, "HB");
  input->WheelieButton = button("WheelieButton", Anchors::BottomRight, {-40, 260}, {200, 140}, "WHL");
}

// The look of the place: an afternoon sun, haze that swallows the ground
// long before its edge, a road down the long straight and dirt around the jumps.
void DressTestGround() {
  RenderSettings::Reset();
  RenderSettings::skyColor = {0.36f, 0.56f, 0.86f, 1};
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::fogDensity = 0.0045f;
  RenderSettings::fogColor = {0.74f, 0.81f, 0.88f, 1};
  RenderSettings::horizonColor = RenderSettings::fogColor;
  RenderSettings::ambientLight = {0.16f, 0.16f, 0.18f, 1};
  const float half = testground::kGroundHalfSize;
  content::SurfacePatch("Road", {0, 0, 0}, {10, 2 * half}, Surface::Asphalt, 10, kAsphalt);
  // Dirt around the jumps and the wall, either side of the road.
  content::SurfacePatch("DirtYard", {-50, 0, -1435}, {80, 70}, Surface::Dirt, 5, kDirt);
  content::SurfacePatch("DirtYard", {70, 0, -1435}, {120, 70}, Surface::Dirt, 5, kDirt);
}

void BuildTestGround() {
  auto* sun = GameObject::Create("Directional Light");
  sun->transform().rotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  testground::FlatGround(testground::kGroundHalfSize, 50);
  testground::Ramp(testground::kRampFoot, 0, 8, 2, 6);
  testground::Slope(testground::kSlopeFoot, 0, 25, 40, 10);
  testground::Wall(testground::kWallCentre, {20, 4, 1});
  testground::Boundary(testground::kGroundHalfSize);
  DressTestGround();

  GameObject* bike = testground::SpawnRivoBike(testground::kBikeStart, 0);
  if (!bike) return;
  // A chase view behind the Rotator: it follows the heading and the ground, not the lean.
  if (Transform* rotator = bike->transform().Find("Rotator")) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->farClipPlane = 1200;  // the haze has swallowed everything by 700 m
    auto* chase = cam->AddComponent<ChaseView>();
    chase->target = rotator;
    chase->body = bike->GetComponent<Rigidbody>();
    chase->Snap();
  }
  if (auto* input = bike->GetComponent<BikeInputProvider>()) OnScreenControls(input);
}

}  // namespace

void testground::BuildScene() { BuildTestGround(); }

GameObject* testground::FlatGround(float halfSize, float cell, float height) {
  int cells = std::max(1, static_cast<int>(std::ceil(2 * halfSize / cell)));
  float step = 2 * halfSize / float(cells);
  auto mesh = DynamicMesh::Create();
  std::vector<Vector3> v;
  std::vector<int> t;
  v.reserve(size_t(cells + 1) * size_t(cells + 1));
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) v.push_back({-halfSize + float(i) * step, height, -halfSize + float(j) * step});
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});  // clockwise seen from above
    }
  mesh->vertices(v);
  mesh->triangles(t);
  auto* g = GameObject::Create("Ground");
  g->layer(GroundLayer());
  g->AddComponent<MeshCollider>(mesh);
  content::GroundTiles(g, halfSize, cell, height, Surface::Grass, 6, kGrass);
  return g;
}

GameObject* testground::Ramp(Vector3 foot, float yaw, float length, float height, float width) {
  return MeshObject("Ramp", foot, yaw, Wedge(length, height, width), kConcrete);
}

GameObject* testground::Slope(Vector3 foot, float yaw, float degrees, float length, float width) {
  return MeshObject("Slope", foot, yaw, Wedge(length, length * std::tan(degrees * Mathf::Deg2Rad), width), kConcrete);
}

void testground::Boundary(float halfSize, float groundHeight) {
  // Inside the ground's edge, tall enough that neither a bike at full speed
  // nor a thrown rider goes over it.
  const float at = halfSize - 10, length = 2 * at + 4, y = groundHeight + kBoundaryHeight * 0.5f;
  for (int side = 0; side < 4; ++side) {
    const float sign = side % 2 == 0 ? 1.0f : -1.0f;
    const bool alongX = side < 2;
    Vector3 centre = alongX ? Vector3{0, y, sign * at} : Vector3{sign * at, y, 0};
    Vector3 size = alongX ? Vector3{length, kBoundaryHeight, 2} : Vector3{2, kBoundaryHeight, length};
    Wall(centre, size)->name("BoundaryWall");
  }
}

GameObject* testground::Wall(Vector3 centre, Vector3 size, float yaw) {
  auto* g = GameObject::Create("Wall");
  g->transform().SetPositionAndRotation(centre, Quaternion::Euler(0, yaw, 0));
  g->transform().localScale(size);
  g->AddComponent<BoxCollider>();
  auto* look = g->AddComponent<MeshRenderer>(PrimitiveType::Box, kBrick);
  look->surface = Surface::Concrete;
  look->surfaceTiling = 1;
  return g;
}

void RegisterBikeContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRivoBikeTemplates();
  SceneManager::Register("TestGround", BuildTestGround);
}
