/*
 * Fans each reported line out to the registered sinks, on whatever thread reports it. Emit and
 * Event build the line and hand it to Dispatch, which copies the sink list under the registry lock
 * and then calls the sinks. Capture is one such sink: it stores lines in a state block guarded by
 * a mutex of its own.
 */
#include "platform/services/ServiceLog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace kick::ServiceLog {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, std::shared_ptr<Sink>> sinks;
  int nextId = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

void Dispatch(const std::string& kind, const std::string& line) {
  std::vector<std::shared_ptr<Sink>> sinks;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Ids rise and the map is sorted by id, so sinks run in the order they were added. The copied
    // pointers keep a sink alive if another thread removes it meanwhile.
    for (auto& [id, sink] : r.sinks) sinks.push_back(sink);
  }
  // Called outside the lock so a sink may add or remove sinks.
  for (auto& sink : sinks) (*sink)(kind, line);
}

}  // namespace

void Emit(const std::string& service, const std::string& what) { Dispatch("service", service + " " + what); }

void Event(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
  std::string line = name;
  for (auto& [key, value] : params) line += " " + key + "=" + value;
  Dispatch("event", line);
}

int AddSink(Sink sink) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  int id = r.nextId++;
  r.sinks[id] = std::make_shared<Sink>(std::move(sink));
  return id;
}

void RemoveSink(int id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.sinks.erase(id);
}

struct Capture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

Capture::Capture() : state_(std::make_shared<State>()) {
  // The sink shares ownership of the state, so a line still being delivered after RemoveSink does
  // not reach into a destroyed Capture.
  auto state = state_;
  sink_ = AddSink([state](const std::string& kind, const std::string& line) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back(kind + " " + line);
  });
}

Capture::~Capture() { RemoveSink(sink_); }

std::vector<std::string> Capture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool Capture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int Capture::Count(const std::string& text) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void Capture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace kick::ServiceLog
