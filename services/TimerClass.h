// TimerClass: the app-open pacing timer. A background worker counts seconds;
// after any full-screen ad an app-open ad waits at least `AdsTimer` seconds.
// Lives across scenes from boot.
//
// The worker and the main loop share `elapsedTime` and `canShowAd` (and the
// worker reads `AdsTimer`) as atomics, without a lock: a value read one tick
// late only moves an app-open ad by a second.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Behaviour.h"

class TimerClass : public kick::Behaviour {
 public:
  std::atomic<bool> canShowAd{true};  // true at start: the first app-open ad is never held back
  std::atomic<int> elapsedTime{0};    // seconds
  std::atomic<int> AdsTimer{30};      // minimum spacing of app-open ads, seconds
  int GamePlayAdInterval = 120;       // forced gameplay interstitial interval, seconds (main loop only)
  int tickMilliseconds = 1000;        // the worker's second; tests shorten or lengthen it before Start

  static TimerClass* instance;

  ~TimerClass() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ResetTimer();  // elapsed 0, canShowAd false
  void Tick();        // one second of the worker (it calls this)

  std::string Describe() const override;

 private:
  void StopWorker();

  std::thread worker_;
  std::atomic<bool> cancelled_{false};
  std::mutex sleepMutex_;  // only for the worker's interruptible sleep
  std::condition_variable wake_;
};
