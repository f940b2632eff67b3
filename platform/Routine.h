// Routine: a timed sequence, written as a C++20 coroutine owned by a behaviour.
//
//   Routine Splash() {
//     co_await WaitForSeconds(1);
//     loadingText->text("Loading Data...");
//     co_await NextFrame();
//   }
//   StartCoroutine(Splash());
//
// A sequence runs at once up to its first wait, then resumes in the frame
// phase its wait names (see docs/architecture.md). Awaiting another Routine
// starts it and waits until it ends. Time-based waits resume in the first
// frame after the one that suspended in which the time has passed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace kick {

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// A condition written as a lambda inside the co_await expression, as
// `co_await WaitUntil([op] { return op->isDone(); })`, has its captures
// destroyed twice by GCC 12 (a shared_ptr capture is released twice and its
// object freed while still in use). Such a lambda may therefore capture only
// what needs no destruction (`this`, plain pointers, numbers); one that must
// hold more is named first and passed by name.
template <class F>
concept WaitCondition =
    std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {
    static_assert(WaitCondition<F>,
                  "a wait condition made inside co_await may capture only this, plain pointers and numbers; "
                  "name a lambda that holds more before the co_await");
  }
  std::function<bool()> condition;
};
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {
    static_assert(WaitCondition<F>,
                  "a wait condition made inside co_await may capture only this, plain pointers and numbers; "
                  "name a lambda that holds more before the co_await");
  }
  std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, Routine };

class Routine;

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;  // scaled or real time, by kind
  std::function<bool()> until;
  uint64_t child = 0;  // sequence awaited
  int64_t suspendedFrame = -1;
  std::exception_ptr error;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  struct Suspend {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct MaybeSuspend {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  Suspend await_transform(WaitForSeconds w);
  Suspend await_transform(WaitForSecondsRealtime w);
  Suspend await_transform(NextFrame);
  Suspend await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
  Suspend await_transform(WaitForEndOfFrame);
  Suspend await_transform(WaitForFixedUpdate);
  Suspend await_transform(WaitUntil w);
  Suspend await_transform(WaitWhile w);
  MaybeSuspend await_transform(Routine routine);
};

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

}  // namespace kick
