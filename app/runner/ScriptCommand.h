// ScriptCommand: one row of the script language's command table (its words,
// its arguments, one line of help, its handler) and what a handler works on.
// Every command is a row; the runner dispatches on the table, and
// `kickstand --script-help` prints it.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/Script.h"
#include "platform/KeyBindings.h"

namespace kick {

// What the script keeps from one command to the next.
struct ScriptState {
  kick::BoundKeyboard keyboard;  // the keys the script holds, as the bindings turn them into game keys
  double scriptSeconds = 0;      // time asked for by wait, hold and frames so far
  long long framesGiven = 0;     // frames handed to the runner for it
  std::map<std::string, float> remembered;  // "TYPE KEY" -> value, by `remember`
  // Frames left to a `wait until` that is running again on the next frame.
  std::optional<int> waitUntilLeft;
  // Lines to run next, before the rest of the script (a hold's release).
  std::vector<std::string> runNext;

  // Frames for `seconds` more of script time. Waits add up exactly: the
  // running total is rounded once, so ten waits of 0.1 s end on 1 s at any
  // frame rate. `atLeastOne` (a held key) never gives zero frames.
  int FramesFor(double seconds, int fps, bool atLeastOne);
  // `frames` frames counted in the running total, so waits after them stay
  // on exact time.
  int CountFrames(int frames, int fps);
};

// One command as it runs: the line, what follows the command's words, the
// host and the script's state. A handler returns the frames to let pass, or
// fails with Fail(why).
struct ScriptCall {
  Script::Host& host;
  const ScriptLine& line;
  std::string_view rest;
  ScriptState& state;
  std::string error;

  int Fail(std::string why) {
    error = std::move(why);
    return 0;
  }
  // Fails with `why` unless it is empty ("" is what the UI helpers return on success).
  int FailIf(std::string why) { return why.empty() ? 0 : Fail(std::move(why)); }
};

struct ScriptCommand {
  std::string_view name;  // the command's words: "wait", "expect scene"
  std::string_view args;  // as the README writes them: "S", "OBJECT DX DY", "down|up NAME"
  std::string_view help;  // one line
  int (*run)(ScriptCall&);
};

// Each family of commands, in the order the help prints them.
std::span<const ScriptCommand> TimeCommands();
std::span<const ScriptCommand> InputCommands();
std::span<const ScriptCommand> UiCommands();
std::span<const ScriptCommand> StoreCommands();
std::span<const ScriptCommand> SceneCommands();
std::span<const ScriptCommand> WindowCommands();
std::span<const ScriptCommand> MenuCommands();

// The whole table.
const std::vector<ScriptCommand>& ScriptCommands();
// The row a line starts with (its words longest first), with `rest` moved
// past them; null when none, with `why` saying so.
const ScriptCommand* FindScriptCommand(std::string_view line, std::string_view& rest, std::string& why);
// "name args  help" a row, for --script-help.
std::string ScriptHelp();

}  // namespace kick
