// What the game's behaviours cost on top of the physics: "TestGround" as
// played headless (the bike on throttle and full right turn, its input
// provider, the chase camera, the on-screen controls, the whole frame),
// against the same bodies and the same two wheel rays per bike with every
// behaviour off (the bench casts the rays and steps the physics itself).
// What the first costs beyond the second, as a multiple of the second, is the
// behaviours' cost (BM_TestGround_BehaviourCost works it out); the goal is
// 1.25 at most.
//
// Both run one fixed step per frame (50 frames a second). The bikes of the
// second keep their riding speed and go round a circle of the same size as
// the ridden ones (their velocity turned a little each step, no forces), so
// that they stay over the ground and clear of it as the ridden bikes do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace kick;

namespace {

constexpr float kStep = 0.02f;

// "TestGround" with its own bike and n - 1 more beside it, 12 m apart.
struct Played {
  explicit Played(int n) {
    Log::SetEnabled(false);
    Physics::ResetSettings();
    Input::Reset();
    RegisterBikeContent();
    SceneManager::LoadScene("TestGround");
    engine.StepFrames(1, 1 / kStep);
    for (int i = 1; i < n; ++i) {
      Vector3 at = testground::kBikeStart + Vector3{float(i % 10) * 12.0f, 0, float(i / 10) * 12.0f};
      testground::SpawnRivoBike(at, 0);
    }
    engine.StepFrames(1, 1 / kStep);
    for (auto& o : engine.Objects())
      if (auto* b = o->GetComponent<RivoBikeController>()) bikes.push_back(b);
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::D, true);
    engine.StepSeconds(3, 1 / kStep);
  }
  ~Played() {
    Input::Reset();
    Log::SetEnabled(true);
  }
  Engine engine;
  std::vector<RivoBikeController*> bikes;
};

void BM_TestGround_AsPlayed(benchmark::State& state) {
  Played scene(int(state.range(0)));
  if (scene.bikes.empty()) return state.SkipWithError("no bike in TestGround");
  double grounded = 0;
  for (auto _ : state) {
    scene.engine.Step(kStep);
    grounded += scene.bikes[0]->bikeIsGrounded;
  }
  state.counters["bikes"] = double(scene.bikes.size());
  state.counters["grounded"] = grounded / double(state.iterations());
  state.counters["speed"] = scene.bikes[0]->localBikeVelocity().Magnitude();
}
BENCHMARK(BM_TestGround_AsPlayed)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same bodies and wheel rays with every behaviour off: the bench turns
// the bodies' velocities, casts the rays and steps the physics itself.
struct PhysicsOnly {
  explicit PhysicsOnly(Played& scene) {
    for (auto& o : scene.engine.Objects())
      for (auto& c : o->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->enabled(false);
    for (auto* bike : scene.bikes) {
      BikeReferences& r = bike->bikeReferences;
      bodies.push_back(r.BikeRb.get());
      const LayerMask mask = bike->bikeSettings.drivableLayerMask;
      const Physics::RayFilter filter{r.BikeRb.get(), 50};
      wheels.push_back({r.FrontWheelParent.get(), bike->bikeGeometry.FrontWheelRadius, bike->maxFrontRaycastDistance,
                        mask, filter});
      wheels.push_back({r.RearWheelParent.get(), bike->bikeGeometry.RearWheelRadius, bike->maxRearRaycastDistance,
                        mask, filter});
    }
  }
  void Frame() {
    for (Rigidbody* rb : bodies) {
      Vector3 v = rb->velocity();
      rb->velocity(turn * Vector3{v.x, 0, v.z});  // level: the height the ride left it at
    }
    world.BeforeFixedUpdate();
    world.FixedStep(kStep);
    world.AfterFixedSteps(0);
    for (const Wheel& w : wheels) {
      RaycastHit hit;
      Vector3 origin = w.mount->position() + w.mount->up() * w.radius;
      hits += Physics::Raycast(origin, -w.mount->up(), hit, w.length, w.mask, QueryTriggerInteraction::Ignore, w.filter);
    }
  }
  struct Wheel {
    Transform* mount;
    float radius, length;
    LayerMask mask;
    Physics::RayFilter filter;
  };
  std::vector<Wheel> wheels;
  std::vector<Rigidbody*> bodies;
  PhysicsWorld& world = PhysicsWorld::Get();
  const Quaternion turn = Quaternion::Euler(0, 0.25f * Mathf::Rad2Deg * kStep, 0);  // 0.25 rad/s, as ridden
  long hits = 0;
};

void BM_TestGround_PhysicsAndWheelRaysOnly(benchmark::State& state) {
  Played scene(int(state.range(0)));
  if (scene.bikes.empty()) return state.SkipWithError("no bike in TestGround");
  PhysicsOnly physics(scene);
  for (auto _ : state) physics.Frame();
  state.counters["bikes"] = double(scene.bikes.size());
  state.counters["wheel hits"] = double(physics.hits) / double(state.iterations()) / double(physics.wheels.size());
}
BENCHMARK(BM_TestGround_PhysicsAndWheelRaysOnly)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Both in one run, on the same scene: 2000 frames as played, then 2000 with
// the behaviours off. "behaviours x physics" is what the frame costs beyond
// the physics and wheel rays, as a multiple of them.
void BM_TestGround_BehaviourCost(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 2000;
  double played = 0, physicsOnly = 0;
  for (auto _ : state) {
    Played scene(int(state.range(0)));
    if (scene.bikes.empty()) return state.SkipWithError("no bike in TestGround");
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.engine.Step(kStep);
    auto t1 = Clock::now();
    PhysicsOnly physics(scene);
    for (int i = 0; i < kFrames; ++i) physics.Frame();
    auto t2 = Clock::now();
    played = std::chrono::duration<double, std::micro>(t1 - t0).count() / kFrames;
    physicsOnly = std::chrono::duration<double, std::micro>(t2 - t1).count() / kFrames;
  }
  state.counters["bikes"] = double(state.range(0));
  state.counters["played us"] = played;
  state.counters["physics us"] = physicsOnly;
  state.counters["behaviours x physics"] = (played - physicsOnly) / physicsOnly;
}
BENCHMARK(BM_TestGround_BehaviourCost)->Arg(1)->Arg(10)->Arg(50)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

