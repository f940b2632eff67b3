// FramePacer: holds frames to a rate when nothing else paces them (no vsync,
// a virtual X server, a scripted run). Each frame has a deadline one period
// after the previous one's, not after the moment the frame happened to end,
// so the time lost to waking up late is made good on the next frame and the
// rate holds on average (144 gives 144, not the 150-odd of a sleep rounded to
// whole milliseconds). A frame that ends after its deadline never waits: the
// next one starts at once and the count starts afresh from there, so a slow
// frame costs only its own time and no burst follows to catch up.
#pragma once

#include <chrono>

namespace kick::desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 (or less): no cap.
  void SetRate(double framesPerSecond);
  double rate() const { return rate_; }
  // When the frame that ends at `now` should hand over to the next one
  // (`now` itself when it is late).
  Clock::time_point NextDeadline(Clock::time_point now);
  // Sleeps until the next deadline (most of it asleep, the last fraction of
  // a millisecond spinning, since a sleep wakes late by about that much).
  void Wait();

 private:
  double rate_ = 0;
  bool started_ = false;
  Clock::time_point deadline_{};
};

}  // namespace kick::desktop
