// Wheel-collider costs on a track-sized ground: four-wheel cars and two-wheel
// race bikes (local roll frozen) circling on a 1 km gently rolling mesh. The
// "per_wheel" counter is the whole fixed step (wheels, bodies, Bullet,
// contacts) divided by the number of wheels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

using namespace kick;

namespace {

constexpr float kStep = 0.02f;

// Logging comes back on when this is destroyed, whatever its state was before, so nested instances
// would end the silence early.
struct Quiet {
  Quiet() { Log::SetEnabled(false); }
  ~Quiet() { Log::SetEnabled(true); }
};

// 1 km square, 5 m cells (80 000 triangles), with slow hills a track would have.
void TrackGround() {
  auto mesh = DynamicMesh::Create();
  std::vector<Vector3> v;
  std::vector<int> t;
  const int cells = 200;
  const float half = 500, step = 2 * half / float(cells);
  // Both loops include the last index, since 200 cells need 201 vertices a side. The triangle
  // indices below rely on this order: x runs fastest, one row per z.
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float x = -half + step * float(i), z = -half + step * float(j);
      v.push_back({x, 0.6f * std::sin(x * 0.05f) * std::cos(z * 0.04f), z});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // For i = j = 0 this gives a = 0, b = 1, c = 201, d = 202. Both triangles wind so that their
      // normals, taken as (second - first) x (third - first), point up; keep that order when
      // changing the indices.
      int a = j * (cells + 1) + i, b = a + 1, c = a + cells + 1, d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  mesh->vertices(v);
  mesh->triangles(t);
  GameObject::Create("Track")->AddComponent<MeshCollider>(mesh);
}

// 30 m apart: each circles within its own square.
Vector3 Slot(int i) { return {float(i % 10) * 30.0f - 135, 1.5f, float(i / 10) * 30.0f - 135}; }

void SpawnCar(Vector3 at, std::vector<WheelCollider*>& wheels) {
  BuildScope build;
  auto* car = GameObject::Create("Car");
  car->transform().position(at);
  car->AddComponent<BoxCollider>(Vector3{1.6f, 0.4f, 3.6f}, Vector3{0, 0.3f, 0});
  car->AddComponent<Rigidbody>()->mass(1000);
  // A fixed steer angle in front and constant torque behind make the car circle with no controller
  // in the timed loop.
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

// The race bike's set-up: roll frozen, low angular limit, stiff suspension.
void SpawnBike(Vector3 at, std::vector<WheelCollider*>& wheels) {
  BuildScope build;
  auto* bike = GameObject::Create("Bike");
  bike->transform().position(at);
  bike->AddComponent<BoxCollider>(Vector3{0.4f, 0.6f, 1.8f}, Vector3{0, 0.4f, 0});
  auto* rb = bike->AddComponent<Rigidbody>();
  rb->mass(250);
  rb->centerOfMass({0, 0.1f, 0.05f});
  rb->constraints(RigidbodyConstraints::FreezeRotationZ);
  rb->drag(0.01f);
  rb->angularDrag(0);
  rb->maxAngularVelocity(2);
  // Both wheels sit on the centre line and give no sideways support, so the frozen roll is what
  // holds the bike up.
  for (float z : {0.7f, -0.7f}) {
    auto* w = GameObject::Create(z > 0 ? "Front" : "Rear", &bike->transform());
    w->transform().localPosition({0, 0, z});
    auto* wc = w->AddComponent<WheelCollider>();
    wc->radius(0.32f);
    wc->mass(150);
    wc->wheelDampingRate(1);
    wc->suspensionSpring(JointSpring{60000, 4500, 0.5f});
    if (z > 0) wc->steerAngle(8);
    else wc->motorTorque(250);
    wheels.push_back(wc);
  }
}

template <void (*Spawn)(Vector3, std::vector<WheelCollider*>&)>
void BM_Vehicles(benchmark::State& state) {
  // Declared before the engine and so destroyed after it: logging stays off during the engine's
  // teardown too.
  Quiet quiet;
  Engine engine;
  Physics::ResetSettings();
  TrackGround();
  const int n = static_cast<int>(state.range(0));
  std::vector<WheelCollider*> wheels;
  for (int i = 0; i < n; ++i) Spawn(Slot(i), wheels);
  // Lets the vehicles drop from their 1.5 m spawn height and settle before timing starts. The
  // second argument is a rate, 1 / 0.02 = 50.
  engine.StepSeconds(1, 1 / kStep);
  for (auto _ : state) engine.Step(kStep);
  int upright = 0;
  // Counts wheels, not vehicles, to match the divisor below: with one of ten bikes fallen, 18 / 20
  // gives 0.9. An up.y of 0.9 allows a lean of about 25 degrees.
  for (size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i]->attachedRigidbody()->transform().up().y > 0.9f) ++upright;
  // The flags turn the wheel count into time / (iterations * wheels). For 40 wheels, 100 steps
  // taking 0.2 s give 50 microseconds per wheel.
  state.counters["per_wheel"] = benchmark::Counter(double(wheels.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
  state.counters["upright"] = double(upright) / double(wheels.size());
}

void BM_WheelCarsOnTrack(benchmark::State& state) { BM_Vehicles<SpawnCar>(state); }
void BM_WheelBikesOnTrack(benchmark::State& state) { BM_Vehicles<SpawnBike>(state); }
BENCHMARK(BM_WheelCarsOnTrack)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelBikesOnTrack)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
