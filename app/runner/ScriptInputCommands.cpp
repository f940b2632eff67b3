// The script's hands: keys through the player's bindings, gamepad buttons,
// typed text, axes and fingers.
#include <tuple>

#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "app/runner/UiBridge.h"
#include "platform/Input.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"

namespace kick {

namespace {

// Script fingers are 0 to this (phones number theirs from 0).
constexpr int kMaxScriptFinger = 999;

// Under a full-screen ad a press lands on the ad, as a finger's does; a
// release always goes through.
bool UnderAd() { return Services::Screen().fullScreen.showing; }

// A script's keys are pressed as a player's are, through the bindings.
int KeyDown(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  auto key = KeyCodeFromName(name);
  if (!key) return c.Fail("unknown key '" + name + "'");
  if (!UnderAd()) c.state.keyboard.Press({*key, *key});
  return 0;
}

int KeyUp(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  auto key = KeyCodeFromName(name);
  if (!key) return c.Fail("unknown key '" + name + "'");
  c.state.keyboard.Release(*key);
  return 0;
}

int Hold(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  auto key = KeyCodeFromName(name);
  if (!key) return c.Fail("unknown key '" + name + "'");
  float s = 0;
  if (!ParseFloat(NextToken(c.rest), s) || !(s > 0)) return c.Fail("hold needs seconds");
  if (!UnderAd()) c.state.keyboard.Press({*key, *key});
  // The release runs as the next command once the held time has passed.
  c.state.runNext.push_back("key up " + name);
  return c.state.FramesFor(s, c.host.fps, true);
}

// A gamepad button in the Xbox layout, or a d-pad direction.
int Button(ScriptCall& c) {
  std::string a = NextToken(c.rest), name = NextToken(c.rest);
  if (a != "down" && a != "up") return c.Fail("button needs down or up");
  bool down = a == "down";
  static const std::pair<const char*, int> kButtons[] = {{"A", 0}, {"B", 1}, {"X", 2}, {"Y", 3}, {"LB", 4},
                                                         {"RB", 5}, {"Back", 6}, {"Start", 7}};
  for (auto& [n, i] : kButtons)
    if (name == n) {
      Input::SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + i), down);
      return 0;
    }
  static const std::tuple<const char*, int, float> kPad[] = {
      {"DPadLeft", 5, -1.0f}, {"DPadRight", 5, 1.0f}, {"DPadUp", 6, 1.0f}, {"DPadDown", 6, -1.0f}};
  for (auto& [n, axis, v] : kPad)
    if (name == n) {
      Input::SetJoystickAxis(axis, down ? v : 0.0f);
      return 0;
    }
  return c.Fail("unknown button '" + name + "' (A B X Y LB RB Back Start DPadLeft DPadRight DPadUp DPadDown)");
}

// Characters typed on the keyboard: they go to the text field being edited.
int Text(ScriptCall& c) {
  std::string text = RestText(c.rest);
  if (!EventSystem::FocusedInputField()) return c.Fail("text needs a text field being edited (Enter on it starts)");
  EventSystem::TypeText(text);
  return 0;
}

int Axis(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  float v = 0;
  if (name.empty() || !ParseFloat(NextToken(c.rest), v)) return c.Fail("axis needs a name and a value");
  Input::SetAxisOverride(name, v);
  return 0;
}

int Touch(ScriptCall& c) {
  std::string phase = NextToken(c.rest);
  int id = 0;
  float x = 0, y = 0;
  if (!ParseInt(NextToken(c.rest), id) || !ParseFloat(NextToken(c.rest), x) || !ParseFloat(NextToken(c.rest), y))
    return c.Fail("touch needs down|move|up ID X Y");
  // A finger number, as a phone gives them; the UI counts script fingers
  // from a base of its own, which a huge id would overflow.
  if (id < 0 || id > kMaxScriptFinger) return c.Fail("touch ID must be 0 to " + std::to_string(kMaxScriptFinger));
  return c.FailIf(UiTouch(phase, id, {x, y}));
}

const ScriptCommand kCommands[] = {
    {"key down", "NAME", "press a key (W, Space, LeftShift, UpArrow, Mouse0...) through the player's bindings", KeyDown},
    {"key up", "NAME", "release a key", KeyUp},
    {"hold", "NAME S", "press a key for S seconds, then release it", Hold},
    {"button", "down|up NAME", "a gamepad button (A B X Y LB RB Back Start) or d-pad direction (DPadLeft...)", Button},
    {"text", "TEXT", "type characters into the text field being edited", Text},
    {"axis", "NAME VALUE", "hold a named axis at a value", Axis},
    {"touch", "down|move|up ID X Y", "a finger (ID 0 to 999) in screen pixels", Touch},
};

}  // namespace

std::span<const ScriptCommand> InputCommands() { return kCommands; }

}  // namespace kick
