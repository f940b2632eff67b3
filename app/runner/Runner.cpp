#include "app/runner/Runner.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <thread>

#include "app/runner/Script.h"
#include "app/runner/UiBridge.h"
#include "racing/ReplayViewer.h"
#include "content/Content.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "services/TimerClass.h"
#include "shell/BootGame.h"

namespace kick {

namespace {
// The first scene of a normal launch.
constexpr const char* kSplashScene = "Splash";

std::string Stamp() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(Clock::Get().unscaledTime));
  return buf;
}
}  // namespace

Runner::Runner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  if (options_.fps <= 0) options_.fps = 60;
  // Headless there are only the UI's pointers to let go; the desktop adds its keys.
  window_.releaseInput = [] { EventSystem::ReleaseAll(); };
}

Runner::~Runner() { Shutdown(); }

// Every stdout line starts with the time: a text of several lines (the save
// file's JSON) is printed as several lines of the same kind.
void Runner::Print(const std::string& kind, const std::string& text) {
  const std::string stamp = Stamp();
  size_t start = 0;
  do {
    size_t end = text.find('\n', start);
    out_ << stamp << ' ' << kind << ' ' << text.substr(start, end == std::string::npos ? std::string::npos : end - start) << '\n';
    start = end == std::string::npos ? std::string::npos : end + 1;
  } while (start != std::string::npos && start < text.size());
}

bool Runner::Boot() {
  if (!options_.dataDir.empty()) {
    Files::SetDataFolder(options_.dataDir);
    Files::SetCacheFolder(std::filesystem::path(options_.dataDir) / "cache");
  }
  Random::InitState(options_.seed ? *options_.seed : static_cast<uint32_t>(std::time(nullptr)));

  // Every log line is kept for the script's expects; --quiet prints only the
  // lines a player or a maintainer must see.
  logLines_.clear();
  mainThread_ = std::this_thread::get_id();
  sinks_.push_back(Log::AddSink([this](LogLevel level, const std::string& text) {
    Emit(true, LogLevelName(level), text, !options_.quiet || level != LogLevel::Info);
  }));
  serviceSink_ = ServiceLog::AddSink([this](const std::string& kind, const std::string& line) {
    Emit(false, kind, line, !options_.quiet);
  });

  if (options_.headless && options_.windowGiven) Screen::SetSize(options_.windowWidth, options_.windowHeight);
  Prefs::Open(Files::DataFolder() / "prefs.sqlite");
  // The app-open pacing worker counts the simulated clock's seconds in a
  // headless run, so a script can check the pacing in simulated time.
  TimerClass::UseClock(options_.headless ? std::function<double()>([] { return Clock::Get().unscaledTime; })
                                         : std::function<double()>());
  Services::ResetToDefaults();
  Services::LoadConfiguration(Files::DataFolder());

  RegisterContent();
  engine_ = std::make_unique<Engine>();
  SceneManager::activeSceneChanged().RemoveAllListeners();
  SceneManager::activeSceneChanged().AddListener([this](const Scene& s) { Print("scene", s.name); });

  if (!options_.script.empty()) {
    std::string error;
    script_ = Script::FromFile(options_.script, error);
    if (!script_) {
      err_ << "kickstand: " << error << '\n';
      exitCode_ = 1;
      return false;
    }
  }

  std::string first = options_.scene.empty() ? kSplashScene : options_.scene;
  if (!options_.replay.empty()) {
    // A file that cannot be shown is said so, and nothing else runs.
    std::string why = ReplayViewer::Prepare(options_.replay);
    if (!why.empty()) {
      err_ << "kickstand: replay " << options_.replay << " cannot be played: " << why << '\n';
      exitCode_ = 1;
      return false;
    }
    if (options_.scene.empty()) first = "ReplayViewer";
  }
  if (!SceneManager::Exists(first)) {
    err_ << "kickstand: unknown scene '" << first << "'; scenes are:";
    for (auto& n : SceneManager::RegisteredNames()) err_ << " \"" << n << '"';
    err_ << '\n';
    exitCode_ = 1;
    return false;
  }
  // The save record is read at application load, before the first scene.
  BootGame::InitGame();
  SceneManager::LoadScene(first);
  booted_ = true;
  return true;
}

// Services may report from their own threads: their lines wait for the main
// thread, which prints them with its clock at the next frame.
void Runner::Emit(bool isLog, const std::string& kind, const std::string& text, bool print) {
  if (std::this_thread::get_id() != mainThread_) {
    std::lock_guard lock(pendingMutex_);
    pending_.push_back({isLog, kind, text, print});
    return;
  }
  if (isLog) logLines_.push_back(text);
  if (print) Print(kind, text);
}

void Runner::FlushPending() {
  std::vector<PendingLine> lines;
  {
    std::lock_guard lock(pendingMutex_);
    lines.swap(pending_);
  }
  for (auto& l : lines) {
    if (l.isLog) logLines_.push_back(l.text);
    if (l.print) Print(l.kind, l.text);
  }
}

bool Runner::TimeUp() const {
  double limit = options_.seconds;
  if (limit < 0 && !script_ && options_.headless) limit = kDefaultHeadlessSeconds;
  return limit >= 0 && Clock::Get().unscaledTime >= limit - 1e-9;
}

bool Runner::Frame(float dt) {
  if (!booted_ || exitCode_ != 0) return false;
  FlushPending();
  UiWatchAdCover();  // an ad shown in the last frame lets go of the fingers before the script goes on
  if (script_ && framesOwed_ == 0) {
    Script::Host host;
    host.fps = options_.fps;
    host.print = [this](const std::string& kind, const std::string& text) { Print(kind, text); };
    host.logLines = [this]() -> const std::vector<std::string>& { return logLines_; };
    host.window = &window_;
    host.windowRequest = windowRequest_;
    framesOwed_ = script_->Advance(host);
    if (script_->Failed()) {
      err_ << "kickstand: " << script_->Error() << '\n';
      exitCode_ = 1;
      return false;
    }
    if (framesOwed_ == 0 && script_->Ended() && options_.seconds < 0) return false;
  }
  if (TimeUp()) return false;
  engine_->Step(dt);
  FlushPending();
  // A headless run without a script has no player to accept the first-run
  // consent panel, so it accepts it as a player would, and the run goes on.
  if (options_.headless && !script_) {
    if (GameObject* ok = GameObject::Find("ConsentOk")) UiAct("tap", *ok);
  }
  if (framesOwed_ > 0) --framesOwed_;
  if (engine_->QuitRequested()) return false;
  return true;
}

int Runner::Run() {
  if (!Boot()) return exitCode_ ? exitCode_ : 1;
  const float dt = 1.0f / static_cast<float>(options_.fps);
  while (Frame(dt)) {
  }
  Shutdown();
  return exitCode_;
}

void Runner::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (engine_) {
    engine_->Quit();
    Prefs::Save();
    engine_.reset();
  }
  for (int id : sinks_) Log::RemoveSink(id);
  sinks_.clear();
  if (serviceSink_) ServiceLog::RemoveSink(serviceSink_);
  serviceSink_ = 0;
  FlushPending();
  out_.flush();
}

}  // namespace kick
