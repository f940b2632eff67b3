// Small helpers for the UI tests: a canvas at the reference resolution and
// elements placed on it by rectangle.
#pragma once

#include <string>

#include "Fixture.h"
#include "platform/ui/Ui.h"

namespace kick::test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    Screen::Reset();
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::Reset();
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  template <class T>
  T* Make(const std::string& name, Component& parent, Rect rect) {
    auto* g = GameObject::Create(name, &parent.transform());
    auto* e = g->AddComponent<T>();
    e->rect = rect;
    return e;
  }
};

}  // namespace kick::test
