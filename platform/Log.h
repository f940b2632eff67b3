// Log: the engine log. Info, warning and error lines with the game's fixed
// texts. Sinks receive every line; the runner prints them, tests capture them.
// Logging can be switched off as a whole (the runner's --quiet keeps its own sink).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kick {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {

using Sink = std::function<void(LogLevel, const std::string&)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Sinks are keyed so that a test can remove exactly the one it added.
int AddSink(Sink sink);
void RemoveSink(int id);

void SetEnabled(bool enabled);
bool Enabled();

}  // namespace Log

// Captures every log line while alive; tests use it to check fixed texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any line containing text
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sink_ = 0;
};

}  // namespace kick
