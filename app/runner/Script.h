// Script: the runner's automation language, one command a line, '#' comments.
// Commands run until one asks for time to pass (wait, frames, hold); the
// runner then steps that many frames and asks for more. A failed expect or a
// bad line stops the script with a message naming the line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kick {

class WindowFocus;
struct ScriptState;

struct ScriptLine {
  int number = 0;
  std::string text;
};

class Script {
 public:
  struct Host {
    std::function<void(const std::string& kind, const std::string& text)> print;  // "T kind text" on stdout
    std::function<const std::vector<std::string>&()> logLines;                     // every engine log line so far
    int fps = 60;
    // The window's focus and visibility (headless, window commands act on it directly).
    WindowFocus* window = nullptr;
    // The desktop window's own handling of "screenshot FILE" and the window
    // commands ("" or why not); empty headless.
    std::function<std::string(const std::string& what, const std::string& arg)> windowRequest;
  };

  Script();
  ~Script();

  static std::unique_ptr<Script> FromText(const std::string& text);
  // Reads a file, or standard input for "-". Null with `error` set when unreadable.
  static std::unique_ptr<Script> FromFile(const std::string& path, std::string& error);

  // Runs commands until one asks for frames; returns how many (0 when the
  // script has ended or failed).
  int Advance(Host& host);
  bool Ended() const { return next_ >= lines_.size(); }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  int Run(const ScriptLine& line, Host& host);
  void Fail(const ScriptLine& line, const std::string& why);

  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  std::unique_ptr<ScriptState> state_;
  std::string error_;
};

}  // namespace kick
