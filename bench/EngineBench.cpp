// Engine costs per frame: update dispatch and timed-sequence resumption.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace kick;

namespace {

struct Empty : Behaviour {
  int n = 0;
  void Update() override { ++n; }
};

struct Waiter : Behaviour {
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
  void Start() override { StartCoroutine(Loop()); }
};

// One frame with N behaviours that each do a trivial Update; reported per behaviour.
void BM_UpdateDispatch(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("B")->AddComponent<Empty>();
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(100)->Arg(1000)->Arg(10000);

// One frame with N sequences that each wait for the next frame.
void BM_CoroutineResume(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("W")->AddComponent<Waiter>();
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CoroutineResume)->Arg(100)->Arg(1000)->Arg(10000);

// Starting a sequence that ends after one wait, including its frame.
void BM_CoroutineStartStop(benchmark::State& state) {
  Engine engine;
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  for (auto _ : state) {
    auto h = w->StartCoroutine(w->Loop());
    w->StopCoroutine(h);
  }
}
BENCHMARK(BM_CoroutineStartStop);

}  // namespace
