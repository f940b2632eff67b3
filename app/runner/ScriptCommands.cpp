/*
 * Turns a script line into the table row that runs it, and converts script seconds into whole
 * frames. The table is gathered from the command families on first use and then shared by lookup
 * and help, so row pointers stay valid. Lookup takes the command's words off the line and leaves
 * the arguments for the handler. FramesFor and CountFrames both advance scriptSeconds and
 * framesGiven, which must move together or later waits would drift.
 */
#include "app/runner/ScriptCommand.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/runner/ScriptTokens.h"

namespace kick {

int ScriptState::FramesFor(double seconds, int fps, bool atLeastOne) {
  scriptSeconds += seconds;
  // At 25 fps, four waits of 0.1 s reach targets 3, 5, 8 and 10, so they give 3, 2, 3 and 2
  // frames.
  long long target = std::llround(scriptSeconds * fps);
  // A forced frame can put framesGiven ahead of the target; the next wait then gives fewer frames,
  // down to zero, until time catches up.
  long long frames = std::max(target - framesGiven, atLeastOne ? 1LL : 0LL);
  frames = std::min<long long>(frames, std::numeric_limits<int>::max());
  framesGiven += frames;
  return static_cast<int>(frames);
}

int ScriptState::CountFrames(int frames, int fps) {
  scriptSeconds += static_cast<double>(frames) / fps;
  framesGiven += frames;
  return frames;
}

const std::vector<ScriptCommand>& ScriptCommands() {
  static const std::vector<ScriptCommand> table = [] {
    std::vector<ScriptCommand> all;
    for (auto family : {TimeCommands(), InputCommands(), UiCommands(), StoreCommands(), SceneCommands(),
                        WindowCommands(), MenuCommands()})
      all.insert(all.end(), family.begin(), family.end());
    return all;
  }();
  return table;
}

const ScriptCommand* FindScriptCommand(std::string_view line, std::string_view& rest, std::string& why) {
  std::string_view after = line;
  std::string first = NextToken(after);
  std::string_view afterTwo = after;
  std::string second = NextToken(afterTwo);
  const auto& table = ScriptCommands();
  // Two words first: "expect scene" before an "expect" of its own.
  if (!second.empty()) {
    // Joining the tokens with one space lets a line with wider spacing still match the table's
    // names.
    std::string two = first + " " + second;
    for (auto& c : table)
      if (c.name == two) {
        rest = afterTwo;
        return &c;
      }
  }
  for (auto& c : table)
    if (c.name == first) {
      rest = after;
      return &c;
    }
  // A family's first word alone: say which words may follow it.
  std::vector<std::string_view> seconds;
  // The space test accepts whole words only, so "pre" does not offer the commands that begin with
  // "press".
  for (auto& c : table)
    if (c.name.size() > first.size() && c.name.starts_with(first) && c.name[first.size()] == ' ')
      seconds.push_back(c.name.substr(first.size() + 1));
  if (seconds.empty()) {
    why = "unknown command '" + first + "'";
    return nullptr;
  }
  why = first + " needs ";
  for (size_t i = 0; i < seconds.size(); ++i) {
    // Gives "pref needs set, delete or delete-all" for a bare "pref".
    if (i > 0) why += i + 1 == seconds.size() ? " or " : ", ";
    why += seconds[i];
  }
  return nullptr;
}

std::string ScriptHelp() {
  const auto& table = ScriptCommands();
  size_t width = 0;
  for (auto& c : table) width = std::max(width, c.name.size() + 1 + c.args.size());
  std::string out;
  for (auto& c : table) {
    std::string form(c.name);
    if (!c.args.empty()) form += " " + std::string(c.args);
    out += form + std::string(width + 2 - form.size(), ' ') + std::string(c.help) + "\n";
  }
  return out;
}

}  // namespace kick
