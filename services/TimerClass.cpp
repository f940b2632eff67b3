#include "services/TimerClass.h"

#include <chrono>

#include "platform/Engine.h"

TimerClass* TimerClass::instance = nullptr;

TimerClass::~TimerClass() {
  // The engine may tear down without OnDestroy; the worker must never outlive us.
  StopWorker();
  if (instance == this) instance = nullptr;
}

void TimerClass::Awake() {
  if (instance && instance != this) {
    kick::Destroy(this);
    return;
  }
  instance = this;
  kick::DontDestroyOnLoad(&gameObject());
}

void TimerClass::Start() {
  if (instance != this || worker_.joinable()) return;
  int tick = tickMilliseconds;
  worker_ = std::thread([this, tick] {
    std::unique_lock lock(sleepMutex_);
    while (!cancelled_.load()) {
      if (wake_.wait_for(lock, std::chrono::milliseconds(tick), [this] { return cancelled_.load(); })) break;
      Tick();
    }
  });
}

void TimerClass::Tick() {
  int elapsed = elapsedTime.fetch_add(1) + 1;
  if (elapsed >= AdsTimer.load()) canShowAd.store(true);
}

void TimerClass::ResetTimer() {
  elapsedTime.store(0);
  canShowAd.store(false);
}

void TimerClass::OnDestroy() {
  StopWorker();
  if (instance == this) instance = nullptr;
}

void TimerClass::StopWorker() {
  {
    std::lock_guard lock(sleepMutex_);
    cancelled_.store(true);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string TimerClass::Describe() const {
  return std::string("canShowAd=") + (canShowAd.load() ? "true" : "false") + " elapsedTime=" + std::to_string(elapsedTime.load()) +
         " AdsTimer=" + std::to_string(AdsTimer.load()) + " GamePlayAdInterval=" + std::to_string(GamePlayAdInterval);
}
