// TimerClass: the app-open pacing timer. A background worker counts seconds;
// after any full-screen ad an app-open ad waits at least `AdsTimer` seconds.
// Lives across scenes from boot.
//
// The worker and the main loop share `elapsedTime` and `canShowAd` as one
// atomic state, without a lock: a tick is a compare-exchange on the whole
// state, so a reset made by the main loop while the worker ticks is never
// overwritten by that tick. (A value read one tick late only moves an
// app-open ad by a second.)
//
// Headless runs are on a simulated clock: there the runner hands the timer its
// clock (UseClock) and the worker, still a thread of its own, counts that
// clock's seconds in step with the frames instead of real ones.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Behaviour.h"

class TimerClass : public kick::Behaviour {
 public:
  std::atomic<int> AdsTimer{30};      // minimum spacing of app-open ads, seconds
  int GamePlayAdInterval = 120;       // forced gameplay interstitial interval, seconds (main loop only)
  int tickMilliseconds = 1000;        // the worker's second; tests shorten or lengthen it before Start

  static TimerClass* instance;

  // true at start: the first app-open ad is never held back
  bool canShowAd() const;
  void canShowAd(bool value);
  int elapsedTime() const;  // seconds
  void elapsedTime(int seconds);

  // Seconds of the clock the worker counts instead of real time; null (the
  // default) for real time. Set before the timer starts.
  static void UseClock(std::function<double()> now);

  ~TimerClass() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Update() override;  // on a given clock: lets the worker catch up with this frame

  void ResetTimer();  // elapsed 0, canShowAd false
  void Tick();        // one second of the worker (it calls this)

  const kick::PropertyTable* Properties() const override;

 private:
  void StopWorker();
  void RunOnRealTime(int tickMilliseconds);
  void RunOnClock(double tickSeconds);

  // Elapsed seconds in the low 32 bits, canShowAd in bit 32.
  std::atomic<uint64_t> state_{uint64_t{1} << 32};

  std::thread worker_;
  std::atomic<bool> cancelled_{false};
  std::mutex sleepMutex_;  // only for the worker's interruptible sleep
  std::condition_variable wake_;
  // On a given clock: the time the main loop has reached, and the time the
  // worker has counted up to (both guarded by sleepMutex_).
  std::function<double()> clock_;
  double published_ = 0;
  double counted_ = 0;
  double nextTick_ = 0;  // the clock time of the worker's next tick
  std::condition_variable caughtUp_;
};
