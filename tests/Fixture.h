// The shared test fixture: a fresh engine per test, an in-memory settings
// store, cleared input, and helpers to step simulated time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/JobQueue.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace kick::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::OpenInMemory();
    Input::Reset();
    JobQueue::Clear();
    Random::InitState(12345);
    engine = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine.reset();
    Input::Reset();
    JobQueue::Clear();
  }

  // Steps whole frames at `fps` until `seconds` of real time have passed.
  void Step(float seconds, float fps = 60.0f) { engine->StepSeconds(seconds, fps); }
  void Frames(int n, float fps = 60.0f) { engine->StepFrames(n, fps); }

  std::unique_ptr<Engine> engine;
};

}  // namespace kick::test
