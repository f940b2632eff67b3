// Leaving a big scene and churning pooled objects: the destruction pass.
//
// A city or a track holds tens of thousands of objects; leaving it must not
// freeze the game, and traffic that spawns and despawns every frame must not
// pay for everything else that is alive.
#include <benchmark/benchmark.h>

#include <deque>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

namespace {

struct Quiet {
  Quiet() { Log::SetEnabled(false); }
  ~Quiet() { Log::SetEnabled(true); }
};

struct Prop : Behaviour {
  int n = 0;
  void Update() override { ++n; }
};

int sceneObjects = 0;
bool sceneRendered = false;

// Root objects laid on a grid, each with a small behaviour; "rendered" ones
// also carry a box renderer and a static box collider, as street furniture does.
void BuildProps(int count, bool rendered) {
  for (int i = 0; i < count; ++i) {
    auto* g = GameObject::Create("Prop");
    g->transform().position({static_cast<float>(i % 200) * 10.0f, 0, static_cast<float>(i / 200) * 10.0f});
    g->AddComponent<Prop>();
    if (rendered) {
      g->AddComponent<MeshRenderer>(PrimitiveType::Box);
      g->AddComponent<BoxCollider>();
    }
  }
}

void RegisterScenes() {
  SceneManager::Register("BenchProps", [] { BuildProps(sceneObjects, sceneRendered); });
  SceneManager::Register("BenchEmpty", [] { GameObject::Create("Nothing"); });
}

// The frame that activates an empty scene in place of N objects.
void LeaveScene(benchmark::State& state, bool rendered) {
  Quiet quiet;
  RegisterScenes();
  Engine engine;
  sceneObjects = static_cast<int>(state.range(0));
  sceneRendered = rendered;
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadScene("BenchProps");
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    SceneManager::LoadScene("BenchEmpty");
    state.ResumeTiming();
    engine.Step(1.0f / 60);
  }
  state.counters["objects"] = static_cast<double>(sceneObjects);
}

void BM_LeaveScenePlain(benchmark::State& state) { LeaveScene(state, false); }
BENCHMARK(BM_LeaveScenePlain)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeaveSceneRendered(benchmark::State& state) { LeaveScene(state, true); }
BENCHMARK(BM_LeaveSceneRendered)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame in which 1000 pooled objects are made from a template and the
// 1000 oldest destroyed, with 20 000 objects alive throughout.
void Churn(benchmark::State& state, bool rendered) {
  Quiet quiet;
  Engine engine;
  auto tpl = Templates::Register(rendered ? "Bench/RenderedProp" : "Bench/Prop", [rendered] {
    auto* g = GameObject::Create("Pooled");
    g->AddComponent<Prop>();
    if (rendered) {
      g->AddComponent<MeshRenderer>(PrimitiveType::Box);
      g->AddComponent<BoxCollider>();
    }
    return g;
  });
  constexpr int kAlive = 20000, kPerFrame = 1000;
  BuildProps(kAlive - kPerFrame, rendered);
  std::deque<Handle<GameObject>> pooled;
  for (int i = 0; i < kPerFrame; ++i) pooled.emplace_back(Instantiate(tpl));
  engine.Step(1.0f / 60);
  for (auto _ : state) {
    for (int i = 0; i < kPerFrame; ++i) {
      Destroy(pooled.front());
      pooled.pop_front();
      pooled.emplace_back(Instantiate(tpl, {static_cast<float>(i), 0, 0}, Quaternion::Identity()));
    }
    engine.Step(1.0f / 60);
  }
  state.counters["alive"] = static_cast<double>(engine.Objects().size());
}

void BM_ChurnPlain(benchmark::State& state) { Churn(state, false); }
BENCHMARK(BM_ChurnPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ChurnRendered(benchmark::State& state) { Churn(state, true); }
BENCHMARK(BM_ChurnRendered)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
