// RoutineScheduler: runs the timed sequences and the delayed calls of all
// behaviours, in the frame phases the frame loop asks for. Sequences may
// start, stop and await other sequences (their own included) while running:
// a sequence stopped while it runs is destroyed as soon as it suspends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace kick {

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  uint64_t Start(Behaviour* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Behaviour* owner);
  // Stops the sequences and cancels the delayed calls of every owner the test
  // picks, in one pass (a destroy pass over many behaviours).
  void StopAllWhere(bool (*picked)(const Behaviour& owner));
  bool IsRunning(uint64_t id) const;
  size_t Count() const;

  // Frame phases.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Delayed calls by name, in scaled time.
  void Invoke(Behaviour* owner, const std::string& name, float delay, float repeatRate, std::function<void()> call);
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  bool IsInvoking(const Behaviour* owner, const std::string* name) const;
  void RunDueInvokes();

  void Clear();

  // Used by awaiting: the sequence currently running, if any.
  static RoutineScheduler* Current();
  RoutinePromise* RunningPromise();
  uint64_t StartChild(Routine routine);  // owned by the running sequence's behaviour

 private:
  struct Entry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Routine::Handle handle;
    uint64_t parent = 0;  // the sequence awaiting this one
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
  };
  struct DelayedCall {
    Behaviour* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::string name;
    double dueAt = 0;
    float repeatRate = -1;
    std::function<void()> call;
    bool cancelled = false;
  };

  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void MarkFinished(Entry& entry);
  bool Due(const Entry& entry, int phase) const;
  void ResumeWhere(int phase);
  void Compact();

  Entry* Add(Behaviour* owner, Routine::Handle handle, uint64_t parent);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> index_;
  std::unordered_map<const Behaviour*, uint32_t> running_;  // sequences not yet finished, per owner
  std::vector<Entry*> runningStack_;
  std::vector<std::unique_ptr<DelayedCall>> calls_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool needsCompact_ = false;  // something finished or was cancelled since the last compaction
};

}  // namespace kick
