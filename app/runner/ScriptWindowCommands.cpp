// The script and the window: focus and visibility, whether the window holds
// the game, screenshots.
#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "app/runner/WindowFocus.h"
#include "platform/Time.h"

namespace kick {

namespace {

// The desktop habits: focus-lost / focus-gained hold and release the game,
// minimise / restore send it to the background and back.
int Window(ScriptCall& c) {
  std::string what = NextToken(c.rest);
  if (what != "focus-lost" && what != "focus-gained" && what != "minimise" && what != "restore")
    return c.Fail("window needs focus-lost, focus-gained, minimise or restore");
  if (c.host.windowRequest) return c.FailIf(c.host.windowRequest(what, ""));
  if (c.host.window) {
    if (what == "focus-lost" || what == "focus-gained") c.host.window->FocusChanged(what == "focus-gained");
    if (what == "minimise" || what == "restore") c.host.window->VisibilityChanged(what == "restore");
  }
  return 0;
}

// held: the window holds the game (unfocused or out of sight); running: it does not.
int ExpectWindow(ScriptCall& c) {
  std::string state = NextToken(c.rest);
  if (state != "held" && state != "running") return c.Fail("expect window needs held or running");
  bool held = c.host.window && c.host.window->holding();
  bool stopped = Time::held(TimeHold::Window) || Time::timeScale() == 0;
  if (state == "held" && !(held && stopped)) return c.Fail("expected the window to hold the game");
  if (state == "running" && (held || stopped)) return c.Fail("expected the game to run");
  return 0;
}

int Screenshot(ScriptCall& c) {
  std::string file = RestText(c.rest);
  if (file.empty()) return c.Fail("screenshot needs a file name");
  if (!c.host.windowRequest) {
    c.host.print("screenshot", "skipped without a window: " + file);
    return 0;
  }
  if (std::string err = c.host.windowRequest("screenshot", file); !err.empty()) return c.Fail(err);
  // The shot is of this frame as drawn: the next commands wait for it.
  return 1;
}

const ScriptCommand kCommands[] = {
    {"window", "focus-lost|focus-gained|minimise|restore", "the window's focus and visibility", Window},
    {"expect window", "held|running", "the window holds the game (game time stands still) or not", ExpectWindow},
    {"screenshot", "FILE", "a PNG of this frame as drawn (desktop; skipped headless)", Screenshot},
};

}  // namespace

std::span<const ScriptCommand> WindowCommands() { return kCommands; }

}  // namespace kick
