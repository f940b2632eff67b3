/*
 * Runs queued service reports during the frame in which they fall due, on the main loop or on one
 * worker started at first need. Schedule stamps an item with a due time and a sequence number;
 * BeforeFrame takes the due items out one by one and blocks while a worker item runs. mutex_
 * guards the queue and workerMutex_ the hand-over of a job. Neither is held while a callback runs,
 * so callbacks may schedule more.
 */
#include "platform/services/ServicePump.h"

#include <algorithm>

#include "platform/Time.h"

namespace kick {

ServicePump& ServicePump::Get() {
  static ServicePump pump;
  return pump;
}

ServicePump::~ServicePump() {
  {
    std::lock_guard lock(workerMutex_);
    stop_ = true;
  }
  workerCv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool ServicePump::OnWorkerThread() const { return std::this_thread::get_id() == workerId_.load(); }

double ServicePump::Now() const {
  // The worker gets the time stored at the start of the frame, so its delays count from that
  // frame.
  if (OnWorkerThread()) return now_.load();
  return Time::unscaledTime();
}

void ServicePump::Attach() {
  // Tests make a fresh engine each time; a service first used in a new engine
  // joins its frame and forgets what the previous world still had pending.
  auto* engine = Engine::TryGet();
  if (!engine) return;
  auto& systems = engine->Systems();
  if (std::find(systems.begin(), systems.end(), this) != systems.end()) return;
  engine->AddSystem(this);
  std::lock_guard lock(mutex_);
  items_.clear();
}

void ServicePump::Schedule(double delaySeconds, Thread thread, std::function<void()> fn) {
  if (!fn) return;
  if (!OnWorkerThread()) Attach();
  double at = Now() + std::max(0.0, delaySeconds);
  std::lock_guard lock(mutex_);
  items_.push_back({at, nextSeq_++, thread, std::move(fn)});
}

void ServicePump::Clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
}

size_t ServicePump::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void ServicePump::BeforeFrame() {
  double now = Time::unscaledTime();
  now_.store(now);
  uint64_t limit;
  {
    std::lock_guard lock(mutex_);
    limit = nextSeq_;  // what this frame's deliveries schedule waits for the next frame
  }
  for (;;) {
    Item item;
    {
      std::lock_guard lock(mutex_);
      auto best = items_.end();
      for (auto it = items_.begin(); it != items_.end(); ++it) {
        // Earliest due time first, then scheduling order. If limit is 8, an item queued by one of
        // this frame's deliveries gets sequence 8 or more and waits, so a zero-delay item that
        // requeues itself cannot hold the frame forever.
        if (it->at > now || it->seq >= limit) continue;
        if (best == items_.end() || it->at < best->at || (it->at == best->at && it->seq < best->seq)) best = it;
      }
      if (best == items_.end()) break;
      item = std::move(*best);
      items_.erase(best);
    }
    if (item.thread == Thread::Main)
      item.fn();
    else
      RunOnWorker(std::move(item.fn));
  }
}

void ServicePump::RunOnWorker(std::function<void()> fn) {
  std::unique_lock lock(workerMutex_);
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { WorkerLoop(); });
  }
  job_ = std::move(fn);
  hasJob_ = true;
  workerCv_.notify_all();
  // The wait releases the lock so the worker can take the job. A job must not wait for the main
  // loop, which is blocked here.
  workerCv_.wait(lock, [this] { return !hasJob_; });
}

void ServicePump::WorkerLoop() {
  workerId_.store(std::this_thread::get_id());
  std::unique_lock lock(workerMutex_);
  for (;;) {
    workerCv_.wait(lock, [this] { return hasJob_ || stop_; });
    if (!hasJob_) return;
    auto job = std::move(job_);
    lock.unlock();
    job();
    // Destroys the job's captures on the worker before the frame is released.
    job = nullptr;
    lock.lock();
    hasJob_ = false;
    workerCv_.notify_all();
  }
}

}  // namespace kick
