// AnimationSystem: poses every animated humanoid once per frame, after all
// LateUpdates: first each active animator's state machine, then each active
// RigBuilder's rigs in layer order. Cameras that follow bones ask for the
// pose first (EvaluateNow is once per frame), so they never see last frame's.
#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace kick {

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem* Ensure();
  void AfterLateUpdate() override { EvaluateNow(); }
  // Runs this frame's evaluation unless it already ran.
  void EvaluateNow();
  // Runs an evaluation whatever the frame (tests, benchmarks).
  void EvaluateAll(float deltaTime);

 private:
  int64_t evaluatedFrame_ = -1;
};

}  // namespace kick
