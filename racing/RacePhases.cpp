#include "racing/RacePhases.h"

#include "platform/Time.h"

using namespace kick;

namespace {

template <class F, class... A>
void Run(const F& hook, A... args) {
  if (hook) hook(args...);
}

}  // namespace

// Each number shows for a second of game time; the count is checked before
// the second is used up, so GO comes a step after the last number's second.
Routine RacePhases::Countdown(CountdownNumbers n, float delay, Hooks hooks) {
  phase_ = Phase::Countdown;
  Run(hooks.countdownBegins);
  // The count runs on the fixed step: the race starts after the same number
  // of physics steps from the grid at any frame rate.
  for (float waited = 0; waited + 1e-4f < delay; waited += Time::fixedDeltaTime()) co_await WaitForFixedUpdate{};
  n.running = true;
  n.current = n.from + 1;
  while (n.running) {
    n.timer -= Time::fixedDeltaTime();
    if (n.current <= 0) {
      n.running = false;
      phase_ = Phase::Racing;
      Run(hooks.go);
      co_await WaitForSeconds(kGoShownSeconds);
      Run(hooks.goCleared);
      co_return;
    }
    if (n.timer < 0.01f) {
      n.current -= 1;
      n.timer = 1;
      if (n.current >= 1) Run(hooks.countdownShows, n.current);
    }
    co_await WaitForFixedUpdate{};
  }
}

Routine RacePhases::Finish(Hooks hooks) {
  phase_ = Phase::Finishing;
  Run(hooks.finishing);
  co_await WaitForSeconds(kFinishBannerSeconds);
  phase_ = Phase::Results;
  Run(hooks.results);
}
