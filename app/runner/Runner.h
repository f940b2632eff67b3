// Runner: the kickstand process around the engine. It sets up the data
// folder and settings store, registers the content, boots the game, prints
// what happens (log lines, scene changes, service actions, analytics events)
// with the simulated time, and plays an automation script.
//
// Headless, Run() drives a simulated clock at --fps. The desktop front end
// calls Frame() once per real frame instead.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "app/runner/WindowFocus.h"

namespace kick {

class Engine;
class Script;

struct RunnerOptions {
  bool headless = false;
  std::string dataDir;            // empty = the per-user data folder
  std::string scene;              // empty = the boot sequence
  double seconds = -1;            // < 0 = until the script ends (or a default for a bare headless run)
  int fps = 60;
  std::optional<uint32_t> seed;
  std::string script;             // file path, "-" for standard input, empty = none
  bool quiet = false;             // print only warnings, errors and what the script asks for
  std::string replay;             // a replay file to watch instead of the boot sequence
  // Desktop only.
  int windowWidth = 1280;
  int windowHeight = 720;
  // Whether --window, --no-vsync and --max-fps were given: otherwise the
  // stored settings (the options screen's) decide.
  bool windowGiven = false;
  bool vsyncGiven = false;
  bool maxFpsGiven = false;
  bool fullscreen = false;
  std::string screenshot;
  bool vsync = true;
  int maxFps = 144;  // without vsync; a script's runs keep its --fps
  std::string quality;  // "low", "medium" or "high"; empty = the stored setting
  float renderScale = 0;  // the 3D scene's resolution, 0.5 .. 1 of the window's; 0 = the stored setting
};

class Runner {
 public:
  Runner(RunnerOptions options, std::ostream& out, std::ostream& err);
  ~Runner();

  // Prepares everything up to the first frame; false (with a message on err) on failure.
  bool Boot();
  // One frame of `dt` seconds. False once the run is over (script ended, time
  // up, quit requested, or a script failure).
  bool Frame(float dt);
  // Headless: Boot, then frames at the simulated clock until done.
  int Run();
  void Shutdown();

  int ExitCode() const { return exitCode_; }
  const RunnerOptions& options() const { return options_; }
  Engine& engine() { return *engine_; }
  // What the window's focus and visibility do to the game; the desktop feeds
  // it from its window events, a headless script's window commands directly.
  WindowFocus& window() { return window_; }
  // The desktop's handling of a script's "screenshot" and window commands.
  using WindowRequest = std::function<std::string(const std::string& what, const std::string& arg)>;
  void SetWindowRequests(WindowRequest handler) { windowRequest_ = std::move(handler); }
  // Seconds the run lasts when neither a script nor --seconds bounds it.
  static constexpr double kDefaultHeadlessSeconds = 30;

 private:
  void Print(const std::string& kind, const std::string& text);
  void Emit(bool isLog, const std::string& kind, const std::string& text, bool print);
  void FlushPending();
  bool TimeUp() const;

  RunnerOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Script> script_;
  WindowFocus window_;
  WindowRequest windowRequest_;
  std::vector<int> sinks_;
  std::vector<std::string> logLines_;  // for the script's expects
  int framesOwed_ = 0;                 // frames the script's last wait still asks for
  struct PendingLine {
    bool isLog;
    std::string kind, text;
    bool print;
  };
  std::thread::id mainThread_;
  std::mutex pendingMutex_;
  std::vector<PendingLine> pending_;  // lines reported from other threads
  int serviceSink_ = 0;
  int exitCode_ = 0;
  bool booted_ = false;
  bool shutDown_ = false;
};

}  // namespace kick
