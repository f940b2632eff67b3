#include "platform/JobQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace kick {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> jobs;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

namespace JobQueue {

void Enqueue(std::function<void()> job) {
  if (!job) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.jobs.push_back(std::move(job));
}

void Drain() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.jobs);
  }
  // Jobs run outside the lock: they may queue more work or take a while.
  // One failing reward must not swallow the others queued in the same frame.
  for (auto& job : batch) {
    try {
      job();
    } catch (const std::exception& e) {
      Log::Error(std::string("Queued job failed: ") + e.what());
    } catch (...) {
      Log::Error("Queued job failed");
    }
  }
}

size_t Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.jobs.size();
}

void Clear() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(q.mutex);
    dropped.swap(q.jobs);
  }
  // Destroyed outside the lock: a job's captures may enqueue from a destructor.
}

}  // namespace JobQueue

}  // namespace kick
