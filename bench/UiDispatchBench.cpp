// UI pointer dispatch: ten fingers moving over a menu-sized canvas, one move
// each per frame, as a phone reports them. The frame itself (Step) is timed
// alone too, so the difference is what the pointers cost.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/ui/Ui.h"

using namespace kick;

namespace {

constexpr int kFingers = 10;

// 600 elements: 20 panels of 29 buttons with a label each, plus the panels.
void BuildMenu() {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  int made = 0;
  for (int p = 0; made < 600; ++p) {
    auto* panel = GameObject::Create("Panel" + std::to_string(p), &canvas->transform())->AddComponent<Image>();
    panel->rect = {static_cast<float>(p % 5) * 384, static_cast<float>(p / 5 % 4) * 270, 384, 270};
    ++made;
    for (int b = 0; b < 14 && made < 600; ++b) {
      auto* button = GameObject::Create("Button", &panel->transform())->AddComponent<Button>();
      button->rect = {panel->rect.x + static_cast<float>(b % 7) * 54, panel->rect.y + static_cast<float>(b / 7) * 130, 50, 120};
      auto* label = GameObject::Create("Label", &button->transform())->AddComponent<Text>();
      label->rect = button->rect;
      label->raycastTarget = false;
      made += 2;
    }
  }
}

void BM_UiFrameNoPointers(benchmark::State& state) {
  Screen::Reset();
  Engine engine;
  BuildMenu();
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_UiFrameNoPointers)->Unit(benchmark::kMicrosecond);

// One frame and ten finger moves; reported per frame.
void BM_UiTenFingersMoving(benchmark::State& state) {
  Screen::Reset();
  Engine engine;
  BuildMenu();
  for (int f = 0; f < kFingers; ++f) EventSystem::PointerDown(f, {100.0f + 170 * f, 500});
  engine.Step(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    engine.Step(1.0f / 60);
    ++frame;
    for (int f = 0; f < kFingers; ++f)
      EventSystem::PointerMove(f, {100.0f + 170 * f + static_cast<float>(frame % 40), 500.0f + static_cast<float>(frame % 30)});
  }
  for (int f = 0; f < kFingers; ++f) EventSystem::PointerUp(f, {0, 0});
}
BENCHMARK(BM_UiTenFingersMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
