// ServicePump: the clock and the delivery threads of the simulated services.
//
// A simulated service schedules what it will report ("loaded in 0.5 s") here.
// The pump hooks into the frame before the main-thread jobs are drained and
// delivers what fell due: on the main loop, or on the ad worker thread (a real
// std::thread, as a mediation SDK reports). The frame waits until the worker
// has delivered, so a notification is seen by the game in the frame it falls
// due — deterministic under a stepped clock, yet really off the main thread.
// Time is real (unscaled) time: ads go on while the game's clock is paused.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Engine.h"

namespace kick {

class ServicePump : public EngineSystem {
 public:
  enum class Thread { Main, Worker };

  static ServicePump& Get();
  ~ServicePump() override;

  // Any thread. `delaySeconds` of real time from now.
  void Schedule(double delaySeconds, Thread thread, std::function<void()> fn);
  // Seconds of real time as the services see it. Any thread.
  double Now() const;
  bool OnWorkerThread() const;
  // Drops everything not yet delivered.
  void Clear();
  size_t Pending() const;

  void BeforeFrame() override;

 private:
  ServicePump() = default;
  void Attach();
  void RunOnWorker(std::function<void()> fn);
  void WorkerLoop();

  struct Item {
    double at;
    uint64_t seq;
    Thread thread;
    std::function<void()> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
  uint64_t nextSeq_ = 1;
  std::atomic<double> now_{0};

  std::mutex workerMutex_;
  std::condition_variable workerCv_;
  std::thread worker_;
  std::atomic<std::thread::id> workerId_{};
  std::function<void()> job_;
  bool hasJob_ = false;
  bool stop_ = false;
};

}  // namespace kick
