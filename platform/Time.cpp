/*
 * Free functions that read and adjust one process-wide clock; nothing here advances it. Inside a
 * fixed step the general time and delta readings switch to the fixed ones, so the same caller
 * works in either phase.
 */
#include "platform/Time.h"

namespace kick {

Clock& Clock::Get() {
  static Clock clock;
  return clock;
}

// Assigns over the same object, so references taken from Get() stay valid and see the defaults.
void Clock::Reset() { *this = Clock{}; }

namespace Time {

float deltaTime() {
  auto& c = Clock::Get();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return Clock::Get().unscaledDeltaTime; }
float fixedDeltaTime() { return Clock::Get().fixedDeltaTime; }
void fixedDeltaTime(float s) {
  // A zero, negative or NaN step is ignored and the previous one stays.
  if (s > 0) Clock::Get().fixedDeltaTime = s;
}
float maximumDeltaTime() { return Clock::Get().maximumDeltaTime; }
void maximumDeltaTime(float s) {
  if (s > 0) Clock::Get().maximumDeltaTime = s;
}
float timeScale() { return Clock::Get().timeScale; }
void timeScale(float s) { Clock::Get().timeScale = s < 0 ? 0 : s; }
double timeAsDouble() {
  auto& c = Clock::Get();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float time() { return static_cast<float>(timeAsDouble()); }
float fixedTime() { return static_cast<float>(Clock::Get().fixedTime); }
float unscaledTime() { return static_cast<float>(Clock::Get().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Clock::Get().unscaledTime); }
float timeSinceLevelLoad() {
  auto& c = Clock::Get();
  // Subtracts before narrowing to float, so a short time since the load keeps its precision late
  // in a long run.
  return static_cast<float>(c.time - c.levelLoadTime);
}
int64_t frameCount() { return Clock::Get().frameCount; }
bool inFixedTimeStep() { return Clock::Get().inFixedStep; }
bool held() { return Clock::Get().holds != 0; }
bool held(TimeHold why) { return (Clock::Get().holds & static_cast<unsigned>(why)) != 0; }
void Hold(TimeHold why, bool on) {
  auto& holds = Clock::Get().holds;
  // Holds are bits, not counts: holding twice for one reason still takes a single release, and
  // bits outside `why` stay as they were.
  holds = on ? holds | static_cast<unsigned>(why) : holds & ~static_cast<unsigned>(why);
}

}  // namespace Time
}  // namespace kick
