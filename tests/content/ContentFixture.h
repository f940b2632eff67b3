#pragma once
// A fresh engine with the game's scenes registered, on a screen and services
// as a desktop run starts them: the base of the tests that load whole scenes.
#include "Fixture.h"
#include "content/Content.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"

namespace kick::test {

class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    Screen::Reset();
    EngineTest::SetUp();
    Services::ResetToDefaults();
    Services::Configure("memory-mb", "8192");
    ::RegisterContent();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Screen::Reset();
  }
};

}  // namespace kick::test
