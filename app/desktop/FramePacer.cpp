/*
 * Spaces frames by sleeping towards a running deadline that NextDeadline moves on by one period
 * per call, so it is called once per frame.
 */
#include "app/desktop/FramePacer.h"

#include <thread>

namespace kick::desktop {

void FramePacer::SetRate(double fps) {
  rate_ = fps > 0 ? fps : 0;
  started_ = false;
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now) {
  if (rate_ <= 0) return now;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
  // At 100 fps with a deadline of 50 ms, arriving at 58 gives 60, while arriving at 61 restarts at
  // 71.
  if (!started_ || now > deadline_ + period) {
    started_ = true;
    deadline_ = now + period;
  } else {
    deadline_ += period;
  }
  return deadline_;
}

void FramePacer::Wait() {
  if (rate_ <= 0) return;
  const auto deadline = NextDeadline(Clock::now());
  const auto spin = std::chrono::microseconds(500);
  if (deadline - Clock::now() > spin) std::this_thread::sleep_until(deadline - spin);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace kick::desktop
