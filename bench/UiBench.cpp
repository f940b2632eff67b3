// UI draw list cost: the list a front end draws (and taps search) each
// frame, with a large scene around a small HUD. The cost should follow the
// UI on screen, not the number of scene objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

using namespace kick;

namespace {

// A race-like HUD: one canvas with a few panels, labels and buttons.
void MakeHud() {
  auto* canvas = GameObject::Create("Hud")->AddComponent<Canvas>();
  for (int i = 0; i < 6; ++i) {
    auto* panel = GameObject::Create("Panel" + std::to_string(i), &canvas->transform());
    panel->AddComponent<Image>()->rect = Rect{static_cast<float>(i) * 300, 900, 280, 150};
    auto* label = GameObject::Create("Label", &panel->transform());
    label->AddComponent<Text>()->rect = Rect{static_cast<float>(i) * 300, 920, 280, 60};
    auto* button = GameObject::Create("Button", &panel->transform());
    button->AddComponent<Image>()->rect = Rect{static_cast<float>(i) * 300, 980, 120, 60};
    button->AddComponent<Button>();
  }
}

// Args: plain scene objects, with (1) or without (0) the HUD.
void BM_UiDrawList(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* root = GameObject::Create("Block" + std::to_string(i));
    if (i % 4 == 0) GameObject::Create("Child", &root->transform());
  }
  if (state.range(1)) MakeHud();
  engine.Step(1.0f / 60);
  size_t drawn = 0;
  for (auto _ : state) {
    auto list = ui_detail::CollectVisible();
    drawn = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["elements"] = static_cast<double>(drawn);
}
BENCHMARK(BM_UiDrawList)->Args({100, 1})->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
