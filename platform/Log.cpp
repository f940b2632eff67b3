/*
 * Hands each log line to the registered sinks in id order, on the thread that wrote it. One mutex
 * guards the sink table, the id counter and the on/off switch. LogCapture is itself a sink for its
 * lifetime and searches the lines it collected.
 */
#include "platform/Log.h"

#include <map>
#include <mutex>

namespace kick {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {
// Worker threads (ad callbacks) may log, so the sink table is guarded.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
std::map<int, Log::Sink>& Sinks() {
  static std::map<int, Log::Sink> sinks;
  return sinks;
}
int nextSinkId = 1;
bool enabled = true;
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(SinkMutex());
  if (!enabled) return;
  std::string line(text);
  // The lock is still held and is not recursive, so a sink must not call back into Log, not even
  // to remove itself.
  for (auto& [id, sink] : Sinks()) sink(level, line);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  int id = nextSinkId++;
  Sinks()[id] = std::move(sink);
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(SinkMutex());
  Sinks().erase(id);
}

void SetEnabled(bool on) {
  std::lock_guard lock(SinkMutex());
  enabled = on;
}

bool Enabled() {
  std::lock_guard lock(SinkMutex());
  return enabled;
}

}  // namespace Log

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

// RemoveSink waits for a Write in progress, so no sink call can touch lines_ once it returns.
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace kick
