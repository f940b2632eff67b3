// The script's clock: waits in exact time, frames, waiting on a state, and
// checks of game time.
#include <cmath>

#include "app/runner/ComponentStates.h"
#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "platform/Format.h"
#include "platform/Time.h"

namespace kick {

namespace {

int Wait(ScriptCall& c) {
  float s = 0;
  if (!ParseFloat(NextToken(c.rest), s) || !(s >= 0)) return c.Fail("wait needs seconds");
  return c.state.FramesFor(s, c.host.fps, false);
}

int Frames(ScriptCall& c) {
  int n = 0;
  if (!ParseInt(NextToken(c.rest), n) || n < 0) return c.Fail("frames needs a count");
  return c.state.CountFrames(n, c.host.fps);
}

// Frame by frame until some component of TYPE (active or not) has TEXT in
// its state; fails after 60 s of game time.
int WaitUntil(ScriptCall& c) {
  int left = c.state.waitUntilLeft.value_or(c.host.fps * 60);
  c.state.waitUntilLeft.reset();
  std::string type = NextToken(c.rest);
  std::string text = RestText(c.rest);
  if (type.empty() || text.empty()) return c.Fail("wait until needs a type and a text");
  if (AnyStateContains(type, text)) return 0;
  if (left <= 0) return c.Fail("timed out waiting for a " + type + " whose state contains '" + text + "'");
  c.state.waitUntilLeft = left - 1;
  c.state.runNext.push_back(c.line.text);
  return c.state.CountFrames(1, c.host.fps);
}

// held: some hold stops game time (a full-screen ad, the window); running: none does.
int ExpectTime(ScriptCall& c) {
  std::string state = NextToken(c.rest);
  if (state != "held" && state != "running") return c.Fail("expect time needs held or running");
  if (state == "held" && !Time::held()) return c.Fail("expected game time to be held");
  if (state == "running" && Time::held()) return c.Fail("expected game time to run");
  return 0;
}

int ExpectTimeScale(ScriptCall& c) {
  float scale = 0;
  if (!ParseFloat(NextToken(c.rest), scale)) return c.Fail("expect time-scale needs a number");
  if (std::fabs(Time::timeScale() - scale) > 1e-4f)
    return c.Fail("expected the time scale " + FormatGeneral(scale) + ", it is " + FormatGeneral(Time::timeScale()));
  return 0;
}

const ScriptCommand kCommands[] = {
    {"wait", "S", "let S seconds of game frames pass (waits add up in exact time)", Wait},
    {"frames", "N", "let N frames pass", Frames},
    {"wait until", "TYPE TEXT", "step frames until some component of TYPE has TEXT in its state (60 s at most)",
     WaitUntil},
    {"expect time", "held|running", "some hold stops game time / none does", ExpectTime},
    {"expect time-scale", "N", "the game's own time scale is N", ExpectTimeScale},
};

}  // namespace

std::span<const ScriptCommand> TimeCommands() { return kCommands; }

}  // namespace kick
