/*
 * Turns script text into numbered lines and runs them in order, handing control back whenever a
 * command needs frames to pass. The position in the line list and the command state survive
 * between calls to Advance, so the script resumes where it paused. Commands may push follow-up
 * lines in front of the rest, and the first error ends the script for good.
 */
#include "app/runner/Script.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/runner/ScriptCommand.h"

namespace kick {

// ScriptState is only declared in the header; creating and destroying it needs the full type, so
// both are defined here.
Script::Script() : state_(std::make_unique<ScriptState>()) {}
Script::~Script() = default;

std::unique_ptr<Script> Script::FromText(const std::string& text) {
  auto script = std::make_unique<Script>();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so that errors name the line as an editor shows it.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view v(line);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    if (v.empty() || v.front() == '#') continue;
    script->lines_.push_back({number, std::string(v)});
  }
  return script;
}

std::unique_ptr<Script> Script::FromFile(const std::string& path, std::string& error) {
  std::stringstream ss;
  if (path == "-") {
    // Standard input is read to its end before the first command runs.
    ss << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read script " + path;
      return nullptr;
    }
    ss << in.rdbuf();
  }
  return FromText(ss.str());
}

void Script::Fail(const ScriptLine& line, const std::string& why) {
  error_ = "script line " + std::to_string(line.number) + ": " + why + " (" + line.text + ")";
  // Jumping to the end makes Ended true as well, so no later line runs.
  next_ = lines_.size();
}

int Script::Advance(Host& host) {
  while (next_ < lines_.size()) {
    // A copy, because Run inserts into lines_ and may move its storage while the line is still in
    // use.
    ScriptLine line = lines_[next_++];
    int frames = Run(line, host);
    if (Failed()) return 0;
    if (frames > 0) return frames;
  }
  return 0;
}

int Script::Run(const ScriptLine& line, Host& host) {
  std::string why;
  std::string_view rest;
  const ScriptCommand* command = FindScriptCommand(line.text, rest, why);
  if (!command) {
    Fail(line, why);
    return 0;
  }
  ScriptCall call{host, line, rest, *state_, {}};
  int frames = command->run(call);
  if (!call.error.empty()) {
    state_->runNext.clear();
    Fail(line, call.error);
    return 0;
  }
  // What the command asked to run next (a hold's release, a wait until's
  // next look) goes before the rest of the script, under the same line number.
  lines_.insert(lines_.begin() + static_cast<long>(next_), state_->runNext.size(), ScriptLine{line.number, {}});
  for (size_t i = 0; i < state_->runNext.size(); ++i) lines_[next_ + i].text = std::move(state_->runNext[i]);
  state_->runNext.clear();
  return frames;
}

}  // namespace kick
