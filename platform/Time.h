// Time: the clock as the game reads it. Frame time is the unscaled frame time,
// capped at maximumDeltaTime, times timeScale; inside a fixed step it reads as
// the fixed step. A time scale of 0 stops fixed steps and scaled waits; real
// time (unscaled) goes on.
#pragma once

#include <cstdint>

namespace kick {

namespace Time {

float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void fixedDeltaTime(float seconds);
float maximumDeltaTime();
void maximumDeltaTime(float seconds);
float timeScale();
void timeScale(float scale);
double timeAsDouble();
float time();                 // scaled seconds since start (the fixed time inside a fixed step)
float fixedTime();
float unscaledTime();
float realtimeSinceStartup();
float timeSinceLevelLoad();
int64_t frameCount();
bool inFixedTimeStep();

}  // namespace Time

// The engine's side: only the frame loop moves the clock.
struct Clock {
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  double levelLoadTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;

  static Clock& Get();
  void Reset();
};

}  // namespace kick
