/*
 * Paces frames from one stored deadline: Wait asks NextDeadline for it and blocks until then,
 * while SetRate forgets it so a new rate starts afresh.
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
  // At 100 fps after a deadline of 50 ms, a frame ending at 57 gets 60; one ending at 61 restarts
  // there.
  if (started_ && now < deadline_ + period) {
    deadline_ += period;
    return deadline_;
  }
  // Late, or the first frame: waiting now would only add to the delay.
  started_ = true;
  deadline_ = now;
  return now;
}

void FramePacer::Wait() {
  if (rate_ <= 0) return;
  const auto deadline = NextDeadline(Clock::now());
  const auto spin = std::chrono::microseconds(500);
  if (deadline - Clock::now() > spin) std::this_thread::sleep_until(deadline - spin);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace kick::desktop
