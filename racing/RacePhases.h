// RacePhases: the order every race goes through and the timing of each step:
// on the grid, the countdown (a wait, then the numbers a second apart, then
// GO), racing, finishing (the finish banner for three seconds) and the
// results. The race says what happens as each step begins through the hooks
// and keeps the countdown's numbers as its own fields; the phases only time
// them. The circuit race (RaceManager) runs them; a street race can run the
// same sequence with its own hooks.
#pragma once

#include <functional>

#include "platform/Routine.h"

class RacePhases {
 public:
  enum class Phase { Grid, Countdown, Racing, Finishing, Results };

  // The countdown's numbers, held by the race that runs it.
  struct CountdownNumbers {
    int& from;     // the first number shown
    int& current;  // the number on show (0 once GO is shown)
    float& timer;  // what is left of the number's second
    bool& running; // true from the first number to GO
  };

  // What the race does as each step begins; any may be empty.
  struct Hooks {
    std::function<void()> countdownBegins;    // off the grid: cameras, early music
    std::function<void(int)> countdownShows;  // each number, from `from` down to 1
    std::function<void()> go;                 // GO: the race starts
    std::function<void()> goCleared;          // a second after GO
    std::function<void()> finishing;          // the player is across the line
    std::function<void()> results;            // the banner's time is up
  };

  static constexpr float kGoShownSeconds = 1;
  static constexpr float kFinishBannerSeconds = 3;

  Phase phase() const { return phase_; }
  // A race that starts another way (a rolling start) says so.
  void Begin(Phase phase) { phase_ = phase; }

  // From the grid: waits `delay` seconds, counts down and starts the race.
  kick::Routine Countdown(CountdownNumbers numbers, float delay, Hooks hooks);
  // From racing: the finish banner, then the results.
  kick::Routine Finish(Hooks hooks);

 private:
  Phase phase_ = Phase::Grid;
};
