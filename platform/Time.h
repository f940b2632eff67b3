// Time: the clock as the game reads it. Frame time is the unscaled frame time,
// capped at maximumDeltaTime, times timeScale; inside a fixed step it reads as
// the fixed step. A time scale of 0 stops fixed steps and scaled waits; real
// time (unscaled) goes on.
#pragma once

#include <cstdint>

namespace kick {

// What stops game time from outside the game, whatever time scale the game
// set: the window out of the player's hands, a full-screen ad over the game.
// The game's own time scale stays as it was and counts again once the last
// hold is gone, so the game goes on exactly where it stood.
enum class TimeHold : unsigned { Window = 1u << 0, FullScreenAd = 1u << 1 };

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
// Some hold stops game time now (scaled time and fixed steps stand still;
// real time goes on).
bool held();
bool held(TimeHold why);
void Hold(TimeHold why, bool on);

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
  unsigned holds = 0;  // TimeHold bits
  double fixedAccumulator = 0;

  static Clock& Get();
  void Reset();
};

}  // namespace kick
