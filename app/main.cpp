// kickstand: the game. With a window on the desktop, or headless for tests,
// automation and benchmarks (see README for the options and script language).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <regex>

#include "app/runner/AllocatorTuning.h"
#include "app/runner/CrashReport.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptCommand.h"
#include "platform/Files.h"
#if KICKSTAND_HAS_DESKTOP
#include "app/desktop/Desktop.h"
#endif

// The crash handlers and allocator thresholds go in first, so that they cover everything after
// them. Options are bound straight to the fields of o, whose initial values are the defaults. The
// exit status is 0 after the script help, CLI11's own code for a parse error, 1 for a bad window
// size, a busy folder or a build without a desktop, and otherwise what the front end returns.
int main(int argc, char** argv) {
  kick::InstallCrashReport();
  kick::TuneAllocator();
  CLI::App app{"Kickstand: a motorbike game"};
  kick::RunnerOptions o;
  std::string window;
  uint32_t seed = 0;
  app.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
  app.add_option("--data-dir", o.dataDir, "Folder for the settings store and save file");
  app.add_option("--scene", o.scene, "Start in this scene instead of the boot sequence");
  // The check also keeps out the field's initial -1, which stands for no limit given. With 0,
  // Runner::Frame finds the time up before the engine's first step.
  app.add_option("--seconds", o.seconds, "Quit after this many seconds")->check(CLI::NonNegativeNumber);
  app.add_option("--fps", o.fps, "Frames per second of the simulated clock")->check(CLI::Range(1, 1000));
  // Parsed into a local and copied only when the option was given: --seed 0 is then a real seed,
  // while no option leaves o.seed empty and Runner::Boot seeds from the time.
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random numbers");
  app.add_option("--script", o.script, "Automation script file, or - for standard input");
  app.add_flag("--quiet", o.quiet, "Print only warnings, errors and what the script asks for");
  app.add_option("--replay", o.replay, "Watch a saved race replay file (the data folder's replays/)");
  app.add_option("--window", window, "Window size WxH (headless: the screen size the UI lays out for)");
  app.add_flag("--fullscreen", o.fullscreen, "Full screen (desktop)");
  app.add_option("--screenshot", o.screenshot, "Write a PNG screenshot at the end of the run (desktop)");
  auto* maxFpsOpt = app.add_option("--max-fps", o.maxFps, "Frame cap without vsync, 0 for none (desktop)")->check(CLI::Range(0, 1000));
  bool noVsync = false;
  app.add_flag("--no-vsync", noVsync, "Do not wait for the display; the frame cap paces (desktop)");
  app.add_option("--quality", o.quality,
                 "Graphics quality, kept as a setting: high, medium (no anti-aliasing) or low (no shadows either)")
      ->check(CLI::IsMember({"low", "medium", "high"}));
  app.add_option("--render-scale", o.renderScale,
                 "The 3D scene's resolution against the window's, 0.5 to 1, kept as a setting; the UI stays sharp (desktop)")
      ->check(CLI::Range(0.5f, 1.0f));
  bool scriptHelp = false;
  app.add_flag("--script-help", scriptHelp, "List the script language's commands and quit");
  // The macro returns from main itself on --help or a parse error, so the data folder is not
  // locked then.
  CLI11_PARSE(app, argc, argv);
  if (scriptHelp) {
    std::cout << kick::ScriptHelp();
    return 0;
  }
  if (*seedOpt) o.seed = seed;
  // The flag can only turn vsync off, so vsyncGiven is set just for --no-vsync.
  o.vsync = !noVsync;
  o.vsyncGiven = noVsync;
  o.maxFpsGiven = maxFpsOpt->count() > 0;
  if (!window.empty()) {
    std::smatch m;
    // The whole text must match: 1280x720 gives 1280 and 720, while 1280x720p and 9x720 are
    // refused. At most five digits a side keeps std::stoi within int.
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::cerr << "kickstand: --window takes WxH, for example 1280x720\n";
      return 1;
    }
    o.windowGiven = true;
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
  }

  // Two games on one data folder would race on the settings store and the
  // save file: the second one says so and stops.
  if (!o.dataDir.empty()) kick::Files::SetDataFolder(o.dataDir);
  // Asked for after SetDataFolder, so that the lock falls on the --data-dir folder when there is
  // one.
  const std::filesystem::path dataFolder = kick::Files::DataFolder();
  std::string lockError;
  switch (kick::Files::LockFolder(dataFolder, lockError)) {
    case kick::Files::FolderLock::Held: break;
    case kick::Files::FolderLock::Busy:
      std::cerr << "kickstand: another Kickstand is already running on the data folder " << dataFolder.string()
                << "; quit it first (or pass another --data-dir)\n";
      return 1;
    case kick::Files::FolderLock::Unavailable:
      // Nothing to share then: the stores report for themselves what they cannot open.
      break;
  }

  if (!o.headless) {
#if KICKSTAND_HAS_DESKTOP
    return kick::RunDesktop(o);
#else
    std::cerr << "kickstand: this build has no desktop front end; run with --headless\n";
    return 1;
#endif
  }
  kick::Runner runner(o, std::cout, std::cerr);
  return runner.Run();
}
