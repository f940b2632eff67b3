#include "services/TimerClass.h"

#include <chrono>
#include <limits>

#include "platform/Engine.h"
#include "platform/Properties.h"

TimerClass* TimerClass::instance = nullptr;

namespace {

constexpr uint64_t kCanShow = uint64_t{1} << 32;

std::mutex clockMutex;
std::function<double()> sharedClock;

int ElapsedOf(uint64_t state) { return static_cast<int>(static_cast<uint32_t>(state)); }
bool CanShowOf(uint64_t state) { return (state & kCanShow) != 0; }
uint64_t StateOf(int elapsed, bool canShow) {
  return static_cast<uint64_t>(static_cast<uint32_t>(elapsed)) | (canShow ? kCanShow : 0);
}

// How long the main loop waits for the worker to count a frame's seconds: far
// more than a tick ever takes, short enough that a stuck worker cannot hang a run.
constexpr auto kCatchUpLimit = std::chrono::seconds(5);

// So that 30 frames of 1/30 s make one whole second despite rounding.
constexpr double kAllowance = 1e-9;

}  // namespace

TimerClass::~TimerClass() {
  // The engine may tear down without OnDestroy; the worker must never outlive us.
  StopWorker();
  if (instance == this) instance = nullptr;
}

void TimerClass::UseClock(std::function<double()> now) {
  std::lock_guard lock(clockMutex);
  sharedClock = std::move(now);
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
  {
    std::lock_guard lock(clockMutex);
    clock_ = sharedClock;
  }
  if (clock_) {
    double tick = tickMilliseconds / 1000.0;
    published_ = counted_ = clock_();
    nextTick_ = counted_ + tick;
    worker_ = std::thread([this, tick] { RunOnClock(tick); });
  } else {
    int tick = tickMilliseconds;
    worker_ = std::thread([this, tick] { RunOnRealTime(tick); });
  }
}

void TimerClass::RunOnRealTime(int tick) {
  std::unique_lock lock(sleepMutex_);
  while (!cancelled_.load()) {
    if (wake_.wait_for(lock, std::chrono::milliseconds(tick), [this] { return cancelled_.load(); })) break;
    Tick();
  }
}

// Sleeps until the main loop's clock has passed the next whole tick, counts
// every tick up to it, and tells the main loop it has caught up.
void TimerClass::RunOnClock(double tick) {
  std::unique_lock lock(sleepMutex_);
  while (!cancelled_.load()) {
    wake_.wait(lock, [this] { return cancelled_.load() || published_ > counted_; });
    if (cancelled_.load()) break;
    while (published_ >= nextTick_ - kAllowance) {
      Tick();
      nextTick_ += tick;
    }
    counted_ = published_;
    caughtUp_.notify_all();
  }
}

void TimerClass::Update() {
  if (!clock_ || !worker_.joinable()) return;
  double now = clock_();
  std::unique_lock lock(sleepMutex_);
  if (now <= published_) return;
  published_ = now;
  // Most frames end short of the next whole second: nothing to count, and
  // the worker sleeps on.
  if (now < nextTick_ - kAllowance) {
    counted_ = now;
    return;
  }
  wake_.notify_all();
  caughtUp_.wait_for(lock, kCatchUpLimit, [this, now] { return cancelled_.load() || counted_ >= now; });
}

bool TimerClass::canShowAd() const { return CanShowOf(state_.load()); }

void TimerClass::canShowAd(bool value) {
  uint64_t s = state_.load();
  while (!state_.compare_exchange_weak(s, StateOf(ElapsedOf(s), value))) {
  }
}

int TimerClass::elapsedTime() const { return ElapsedOf(state_.load()); }

void TimerClass::elapsedTime(int seconds) {
  uint64_t s = state_.load();
  while (!state_.compare_exchange_weak(s, StateOf(seconds, CanShowOf(s)))) {
  }
}

// One compare-exchange on the whole state: if the main loop resets between the
// read and the write, the write fails and the tick counts from the reset.
void TimerClass::Tick() {
  uint64_t s = state_.load();
  uint64_t next;
  do {
    int elapsed = ElapsedOf(s);
    if (elapsed < std::numeric_limits<int>::max()) ++elapsed;
    next = StateOf(elapsed, CanShowOf(s) || elapsed >= AdsTimer.load());
  } while (!state_.compare_exchange_weak(s, next));
}

void TimerClass::ResetTimer() { state_.store(StateOf(0, false)); }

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
  caughtUp_.notify_all();
  if (worker_.joinable()) worker_.join();
}

const kick::PropertyTable* TimerClass::Properties() const {
  using F = kick::Fields<TimerClass>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<TimerClass>({
      F::Show("canShowAd", [](const TimerClass& c) { return CanShowOf(c.state_.load()); }),
      F::Show("elapsedTime", [](const TimerClass& c) { return ElapsedOf(c.state_.load()); }),
      F::Show("AdsTimer", [](const TimerClass& c) { return c.AdsTimer.load(); }),
      F::Field("GamePlayAdInterval", &TimerClass::GamePlayAdInterval),
  });
  return &table;
}
