// Physics costs: a fixed step with arcade bikes or wheel-collider cars riding
// a triangle-mesh ground, and single ray casts against a 10 000-triangle mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using namespace kick;

namespace {

// A frame of exactly one fixed step: the bikes' FixedUpdate, the physics
// step with its contacts, and the bikes' frame update (two wheel rays each).
constexpr float kStep = 0.02f;

struct Quiet {
  Quiet() { Log::SetEnabled(false); }
  ~Quiet() { Log::SetEnabled(true); }
};

// N bikes circling on throttle and right steering, 12 m apart, on a 4 km mesh
// ground. The bikes ride on their own input providers, as in the game: the
// keys are held, not the controllers' inputs written (a provider would
// overwrite those every frame). The counters say that they ride: the share
// of bike frames on the ground, and the mean turn rate in degrees a second.
void BM_BikesFixedStep(benchmark::State& state) {
  Quiet quiet;
  Engine engine;
  Physics::ResetSettings();
  Input::Reset();
  RegisterBikeContent();
  testground::FlatGround(testground::kGroundHalfSize, 50);
  const int n = static_cast<int>(state.range(0));
  std::vector<RivoBikeController*> bikes;
  for (int i = 0; i < n; ++i) {
    GameObject* g = testground::SpawnRivoBike({float(i % 10) * 12.0f, 0.4f, float(i / 10) * 12.0f});
    bikes.push_back(g->GetComponent<RivoBikeController>());
  }
  Input::SetKey(KeyCode::W, true);
  Input::SetKey(KeyCode::D, true);
  engine.StepSeconds(1, 1 / kStep);
  auto heading = [](RivoBikeController* b) {
    Vector3 f = b->bikeReferences.Rotator->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  };
  std::vector<float> last;
  for (auto* b : bikes) last.push_back(heading(b));
  double grounded = 0, turned = 0;
  for (auto _ : state) {
    engine.Step(kStep);
    for (size_t i = 0; i < bikes.size(); ++i) {
      grounded += bikes[i]->bikeIsGrounded;
      float h = heading(bikes[i]);
      turned += Mathf::DeltaAngle(last[i], h);
      last[i] = h;
    }
  }
  Input::Reset();
  const double frames = double(state.iterations()) * n;
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["bodies"] = PhysicsWorld::Get().simulatedBodyCount();
  state.counters["grounded"] = grounded / frames;
  state.counters["deg/s"] = turned / frames / kStep;
}
BENCHMARK(BM_BikesFixedStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same with four-wheel cars on wheel colliders (motor, steering, suspension and tyres).
void BM_WheelCarsFixedStep(benchmark::State& state) {
  Quiet quiet;
  Engine engine;
  Physics::ResetSettings();
  testground::FlatGround(testground::kGroundHalfSize, 50);
  const int n = static_cast<int>(state.range(0));
  std::vector<WheelCollider*> wheels;
  for (int i = 0; i < n; ++i) {
    BuildScope build;
    auto* car = GameObject::Create("Car");
    car->transform().position({float(i % 10) * 12.0f, 0.6f, float(i / 10) * 12.0f});
    car->AddComponent<BoxCollider>(Vector3{1.6f, 0.4f, 3.6f}, Vector3{0, 0.3f, 0});
    car->AddComponent<Rigidbody>()->mass(1000);
    for (float z : {1.5f, -1.5f})
      for (float x : {-0.8f, 0.8f}) {
        auto* w = GameObject::Create("Wheel", &car->transform());
        w->transform().localPosition({x, 0, z});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius(0.35f);
        if (z > 0) wc->steerAngle(15);
        else wc->motorTorque(300);
        wheels.push_back(wc);
      }
  }
  engine.StepSeconds(1, 1 / kStep);
  for (auto _ : state) engine.Step(kStep);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WheelCarsFixedStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A 100 x 50 cell grid, two triangles a cell: 10 000 triangles over 200 x 100 m.
GameObject* TenThousandTriangles() {
  auto mesh = DynamicMesh::Create();
  std::vector<Vector3> v;
  std::vector<int> t;
  const int nx = 100, nz = 50;
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      float x = -100 + 2.0f * float(i), z = -50 + 2.0f * float(j);
      v.push_back({x, 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z});  // gently rolling
    }
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  mesh->vertices(v);
  mesh->triangles(t);
  auto* g = GameObject::Create("Terrain");
  g->AddComponent<MeshCollider>(mesh);
  return g;
}

// A wheel-length ray straight down onto the mesh, at a new spot each time.
void BM_RaycastMesh10k(benchmark::State& state) {
  Engine engine;
  Physics::ResetSettings();
  auto* terrain = TenThousandTriangles();
  if (terrain->GetComponent<MeshCollider>()->triangleCount() != 10000) state.SkipWithError("not 10 000 triangles");
  engine.Step(kStep);
  RaycastHit hit;
  int i = 0, hits = 0;
  for (auto _ : state) {
    float x = float((i * 37) % 190) - 95 + 0.31f, z = float((i * 53) % 90) - 45 + 0.17f;
    ++i;
    hits += Physics::Raycast({x, 2, z}, Vector3::Down(), hit, 5) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  if (hits != i) state.SkipWithError("a ray missed the mesh");
}
BENCHMARK(BM_RaycastMesh10k);

// A long ray across the whole mesh at a slant (touches many tree nodes).
void BM_RaycastMesh10kAcross(benchmark::State& state) {
  Engine engine;
  Physics::ResetSettings();
  TenThousandTriangles();
  engine.Step(kStep);
  RaycastHit hit;
  for (auto _ : state) {
    bool found = Physics::Raycast({-100, 3, -50}, Vector3{200, -3.2f, 100}.Normalized(), hit, 300);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_RaycastMesh10kAcross);

}  // namespace
