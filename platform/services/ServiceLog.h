// ServiceLog: what the simulated platform services did, as plain lines.
//
// Every simulated service reports its visible actions here ("ads", "load
// interstitial"); the headless runner prints them as "T service NAME WHAT",
// tests add a sink and check them. Analytics events come through Event() and
// are printed as "T event NAME key=value...". Sinks may be called from any
// thread (the primary ad service reports from its worker), so a sink must not
// touch game state; it only records or prints.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kick::ServiceLog {

using Sink = std::function<void(const std::string& kind /*"service" or "event"*/, const std::string& line)>;

// line = NAME + " " + WHAT, e.g. "ads load interstitial".
void Emit(const std::string& service, const std::string& what);

// line = NAME followed by " key=value" for each parameter.
void Event(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);

int AddSink(Sink sink);
void RemoveSink(int id);

// Records every line while alive (tests). Thread-safe.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // "service ads load interstitial" / "event ad_impression value=0.01 ..."
  std::vector<std::string> Lines() const;
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int sink_ = 0;
};

}  // namespace kick::ServiceLog
