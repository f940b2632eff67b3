/*
 * Runs timed sequences and delayed calls off the game clock, one phase at a time. A co_await
 * records its wait in the sequence's promise; each later pass asks Due whether that wait is over
 * and, if so, Resume runs the sequence up to its next wait or its end. Finish then hands control
 * to a parent that was awaiting it. Ended sequences and cancelled calls are only marked, because
 * loops and outer steps may still point at them; Compact drops them once no step is on the stack.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace kick {

namespace {
// Set by Start and by each pass, so that awaiting a Routine, where only the promise is at hand,
// can find the scheduler to start the child in.
RoutineScheduler* current = nullptr;
enum Phase { kFixed = 0, kFrame = 1, kEndOfFrame = 2 };
}  // namespace

// --- awaiting -------------------------------------------------------------

static RoutinePromise::Suspend SuspendFor(RoutinePromise& p, WaitKind kind) {
  p.wait = kind;
  // Lets Due hold frame waits back until a later frame: a zero-second wait begun in frame 10
  // resumes in frame 11 at the earliest.
  p.suspendedFrame = Clock::Get().frameCount;
  return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSeconds w) {
  // Counted from the clock at the await, not from the previous deadline, so overshoot adds up: a 1
  // s wait begun at 5.0 that resumes at 6.02 puts the next 1 s deadline at 7.02.
  resumeAt = Clock::Get().time + w.seconds;
  return SuspendFor(*this, WaitKind::Seconds);
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  resumeAt = Clock::Get().unscaledTime + w.seconds;
  return SuspendFor(*this, WaitKind::RealSeconds);
}
RoutinePromise::Suspend RoutinePromise::await_transform(NextFrame) { return SuspendFor(*this, WaitKind::NextFrame); }
RoutinePromise::Suspend RoutinePromise::await_transform(WaitForEndOfFrame) {
  return SuspendFor(*this, WaitKind::EndOfFrame);
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitForFixedUpdate) {
  return SuspendFor(*this, WaitKind::FixedStep);
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitUntil w) {
  until = std::move(w.condition);
  return SuspendFor(*this, WaitKind::Until);
}
RoutinePromise::Suspend RoutinePromise::await_transform(WaitWhile w) {
  auto c = std::move(w.condition);
  until = [c] { return !c(); };
  return SuspendFor(*this, WaitKind::Until);
}
// The child's first step runs inside the parent's await. The parent suspends only if the child is
// still waiting afterwards; an empty, failed or already ended child lets it carry straight on.
RoutinePromise::MaybeSuspend RoutinePromise::await_transform(Routine routine) {
  auto* sched = RoutineScheduler::Current();
  if (!sched) return {true};
  uint64_t id = sched->StartChild(std::move(routine));
  if (!sched->IsRunning(id)) return {true};  // ended before its first wait
  child = id;
  wait = WaitKind::Routine;
  suspendedFrame = Clock::Get().frameCount;
  return {false};
}

// --- scheduler ------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  Clear();
  if (current == this) current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return current; }

RoutinePromise* RoutineScheduler::RunningPromise() {
  return runningStack_.empty() ? nullptr : &runningStack_.back()->handle.promise();
}

// Entries sit behind unique_ptr, so the raw pointers in the index and the running stack stay valid
// when the vector grows. The per-owner count raised here is lowered once, in MarkFinished.
RoutineScheduler::Entry* RoutineScheduler::Add(Behaviour* owner, Routine::Handle handle, uint64_t parent) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerLife = owner ? owner->Life() : nullptr;
  entry->handle = handle;
  entry->parent = parent;
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  index_[raw->id] = raw;
  ++running_[owner];
  return raw;
}

// Takes the coroutine frame over from the Routine; the scheduler destroys it from here on. The
// first step runs before this returns, so the id may belong to a sequence that has already ended.
// An empty Routine gives 0.
uint64_t RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  current = this;
  auto handle = routine.Release();
  if (!handle) return 0;
  Entry* e = Add(owner, handle, 0);
  uint64_t id = e->id;
  Resume(*e);
  return id;
}

uint64_t RoutineScheduler::StartChild(Routine routine) {
  // The child takes its parent's owner, so StopAll for that owner ends both.
  Behaviour* owner = runningStack_.empty() ? nullptr : runningStack_.back()->owner;
  uint64_t parentId = runningStack_.empty() ? 0 : runningStack_.back()->id;
  auto handle = routine.Release();
  if (!handle) return 0;
  Entry* e = Add(owner, handle, parentId);
  uint64_t id = e->id;
  Resume(*e);
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto* e = Find(id);
  return e && !e->finished && !e->stopRequested;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->finished && !e->stopRequested) ++n;
  return n;
}

void RoutineScheduler::Resume(Entry& e) {
  if (e.finished || e.stopRequested) return;
  e.handle.promise().wait = WaitKind::None;
  e.running = true;
  runningStack_.push_back(&e);
  ++depth_;
  e.handle.resume();
  --depth_;
  runningStack_.pop_back();
  e.running = false;
  // The exception ends here as a log entry. Finish still resumes an awaiting parent, which does
  // not see the failure.
  if (auto err = e.handle.promise().error) {
    e.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Timed sequence failed: ") + ex.what());
    } catch (...) {
      Log::Error("Timed sequence failed");
    }
    Finish(e);
    return;
  }
  // Stopped during its own step: the frame could not be destroyed while it was executing, so that
  // happens now that control is back.
  if (e.stopRequested) {
    MarkFinished(e);
    e.handle.destroy();
    e.handle = {};
    return;
  }
  if (e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  // Marked before the frame is destroyed, because destructors of the sequence's locals may call
  // back into the scheduler and must find it finished.
  MarkFinished(e);
  if (e.handle) e.handle.destroy();
  e.handle = {};
  // A sequence awaiting this one goes on in the same phase, as if the wait
  // had been a plain call.
  if (e.parent) {
    Entry* parent = Find(e.parent);
    // A child that ends in its first step finds the parent still running inside its await;
    // resuming it then would be undefined behaviour, and the await lets it continue anyway.
    if (parent && !parent->finished && !parent->stopRequested && !parent->running &&
        parent->handle.promise().wait == WaitKind::Routine && parent->handle.promise().child == e.id)
      Resume(*parent);
  }
}

// A suspended sequence is destroyed at once; a running one is only flagged, and Resume destroys it
// when the step returns.
void RoutineScheduler::Stop(uint64_t id) {
  Entry* e = Find(id);
  if (!e || e->finished) return;
  e->stopRequested = true;
  needsCompact_ = true;
  if (!e->running) {
    MarkFinished(*e);
    if (e->handle) e->handle.destroy();
    e->handle = {};
  }
}

void RoutineScheduler::MarkFinished(Entry& e) {
  e.finished = true;
  needsCompact_ = true;
  // Dropping the key at zero is what lets StopAll leave early with a single lookup.
  if (auto it = running_.find(e.owner); it != running_.end() && --it->second == 0) running_.erase(it);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  // Most behaviours run no sequence: deactivating a big hierarchy must not
  // walk every sequence once per behaviour.
  if (!running_.count(owner)) return;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->owner == owner && !entries_[i]->finished) Stop(entries_[i]->id);
}

void RoutineScheduler::StopAllWhere(bool (*picked)(const Behaviour&)) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished || !e.owner) continue;
    // The life check comes first because picked dereferences the owner. Entries without an owner
    // are left alone.
    if (!e.ownerLife || !e.ownerLife->alive || picked(*e.owner)) Stop(e.id);
  }
  for (auto& c : calls_) {
    if (c->cancelled || !c->owner) continue;
    if (!c->ownerLife || !c->ownerLife->alive || picked(*c->owner)) c->cancelled = needsCompact_ = true;
  }
}

bool RoutineScheduler::Due(const Entry& e, int phase) const {
  const auto& p = e.handle.promise();
  const auto& clock = Clock::Get();
  switch (p.wait) {
    // Fixed-step and end-of-frame waits ignore the frame number, so they can end in the frame they
    // began in.
    case WaitKind::FixedStep: return phase == kFixed;
    case WaitKind::EndOfFrame: return phase == kEndOfFrame;
    case WaitKind::NextFrame: return phase == kFrame && p.suspendedFrame < clock.frameCount;
    // The small tolerance absorbs rounding in summed frame times: a clock at 0.9999999999999999
    // still meets a deadline of 1.
    case WaitKind::Seconds: return phase == kFrame && p.suspendedFrame < clock.frameCount && clock.time >= p.resumeAt - 1e-9;
    case WaitKind::RealSeconds:
      return phase == kFrame && p.suspendedFrame < clock.frameCount && clock.unscaledTime >= p.resumeAt - 1e-9;
    case WaitKind::Until: return phase == kFrame && p.suspendedFrame < clock.frameCount && (!p.until || p.until());
    case WaitKind::Routine: {
      auto* child = Find(p.child);
      // Picks up a parent whose child was stopped, since that path does not resume it directly. A
      // missing child has already been compacted away.
      return phase == kFrame && (!child || child->finished);
    }
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeWhere(int phase) {
  current = this;
  // The count is fixed up front, so a sequence started during this pass is not resumed again by
  // the same pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.stopRequested || e.running) continue;
    // Checked before Due, whose wait condition may use the owner.
    if (!e.ownerLife || !e.ownerLife->alive) {
      Stop(e.id);
      continue;
    }
    bool due = false;
    // A wait condition is the game's code: one that throws ends its sequence
    // with a report, as a throw inside the sequence would.
    try {
      due = Due(e, phase);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Timed sequence failed: ") + ex.what());
      Stop(e.id);
      continue;
    } catch (...) {
      Log::Error("Timed sequence failed");
      Stop(e.id);
      continue;
    }
    if (due) Resume(e);
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() { ResumeWhere(kFixed); }
void RoutineScheduler::ResumeFrame() { ResumeWhere(kFrame); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeWhere(kEndOfFrame); }

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // The index goes first, while the entries can still supply their ids.
  for (auto& e : entries_)
    if (e->finished) index_.erase(e->id);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->finished; }), entries_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c->cancelled; }), calls_.end());
}

void RoutineScheduler::Invoke(Behaviour* owner, const std::string& name, float delay, float repeatRate,
                              std::function<void()> call) {
  auto c = std::make_unique<DelayedCall>();
  c->owner = owner;
  c->ownerLife = owner ? owner->Life() : nullptr;
  c->name = name;
  // A negative delay counts as zero, and even then the call waits for a RunDueInvokes pass.
  c->dueAt = Clock::Get().time + std::max(0.0f, delay);
  c->repeatRate = repeatRate;
  c->call = std::move(call);
  calls_.push_back(std::move(c));
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  for (auto& c : calls_)
    if (c->owner == owner && (!name || c->name == *name)) c->cancelled = needsCompact_ = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
  for (auto& c : calls_)
    if (!c->cancelled && c->owner == owner && (!name || c->name == *name)) return true;
  return false;
}

void RoutineScheduler::RunDueInvokes() {
  const double now = Clock::Get().time;
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedCall* c = calls_[i].get();
    if (c->cancelled) continue;
    if (!c->ownerLife || !c->ownerLife->alive) {
      c->cancelled = needsCompact_ = true;
      continue;
    }
    if (now + 1e-9 < c->dueAt) continue;
    // Rescheduled or retired before the call runs, so a cancel made inside it holds. Stepping from
    // the due time avoids drift, with one call per pass: due at 1.0, rate 0.5, clock at 2.2 fires
    // once and leaves 1.5 for the next pass.
    if (c->repeatRate > 0)
      c->dueAt += c->repeatRate;
    else
      c->cancelled = needsCompact_ = true;
    auto fn = c->call;  // the call may cancel or add calls
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      Log::Error("Delayed call " + c->name + " failed: " + e.what());
    } catch (...) {
      Log::Error("Delayed call " + c->name + " failed");
    }
  }
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Clear() {
  // A coroutine handle does not own its frame, so suspended frames are destroyed by hand before
  // their entries go.
  for (auto& e : entries_)
    if (e->handle && !e->running) e->handle.destroy();
  entries_.clear();
  index_.clear();
  running_.clear();
  calls_.clear();
}

}  // namespace kick
