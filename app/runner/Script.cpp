#include "app/runner/Script.h"

#include "app/runner/ScriptTokens.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <tuple>

#include "app/runner/MenuCommands.h"
#include "app/runner/UiBridge.h"
#include "app/runner/WindowFocus.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Rect.h"
#include "racing/Statistics.h"

namespace kick {

namespace {

// Script fingers are 0 to this (phones number theirs from 0).
constexpr int kMaxScriptFinger = 999;

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// KEY=number in a component's state; KEY.x / .y / .z picks one of a
// comma-separated triple (pos=1,2,3).
struct ValueKey {
  std::string key;
  int part = 0;
};

ValueKey ParseValueKey(std::string key) {
  ValueKey k;
  if (key.size() > 2 && key[key.size() - 2] == '.' && std::string("xyz").find(key.back()) != std::string::npos) {
    k.part = int(std::string("xyz").find(key.back()));
    key = key.substr(0, key.size() - 2);
  }
  k.key = key;
  return k;
}

// The number each component of TYPE on an active object shows for the key,
// with its text as printed.
std::vector<std::pair<float, std::string>> ValuesOf(const std::string& type, const ValueKey& k) {
  std::vector<std::pair<float, std::string>> out;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    for (auto& c : o->Components()) {
      if (c->IsDestroying() || c->TypeName() != type) continue;
      std::string d = " " + c->Describe();
      size_t at = d.find(" " + k.key + "=");
      if (at == std::string::npos) continue;
      float v = 0;
      std::string number = d.substr(at + k.key.size() + 2);
      number = number.substr(0, number.find_first_of(" )"));
      for (int i = 0; i < k.part && number.find(',') != std::string::npos; ++i) number = number.substr(number.find(',') + 1);
      number = number.substr(0, number.find(','));
      if (!ParseFloat(number, v)) continue;
      out.emplace_back(v, number);
    }
  }
  return out;
}

const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "int";
}

std::string PrefValueText(const PrefEntry& e) {
  switch (e.type) {
    case PrefType::Int: return std::to_string(e.intValue);
    case PrefType::Float: return FormatGeneral(e.floatValue);
    case PrefType::String: return e.stringValue;
  }
  return {};
}

// An object by name: the active one if any, else an inactive one (so that
// commands can say it is inactive rather than missing).
GameObject* FindAny(const std::string& name) {
  GameObject* inactive = nullptr;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || o->name() != name) continue;
    if (o->activeInHierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

}  // namespace

std::unique_ptr<Script> Script::FromText(const std::string& text) {
  auto script = std::make_unique<Script>();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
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
  next_ = lines_.size();
}

int Script::Advance(Host& host) {
  while (next_ < lines_.size()) {
    ScriptLine line = lines_[next_++];
    int frames = Run(line, host);
    if (Failed()) return 0;
    if (frames > 0) return frames;
  }
  return 0;
}

int Script::FramesFor(double seconds, int fps, bool atLeastOne) {
  scriptSeconds_ += seconds;
  long long target = std::llround(scriptSeconds_ * fps);
  long long frames = std::max(target - framesGiven_, atLeastOne ? 1LL : 0LL);
  frames = std::min<long long>(frames, std::numeric_limits<int>::max());
  framesGiven_ += frames;
  return static_cast<int>(frames);
}

int Script::Run(const ScriptLine& line, Host& host) {
  std::string_view rest(line.text);
  std::string cmd = NextToken(rest);

  if (auto menu = RunMenuCommand(line.text, host.print)) {
    if (!menu->empty()) Fail(line, *menu);
    return 0;
  }
  if (cmd == "wait" && (RestText(rest).rfind("until ", 0) == 0 || RestText(rest).rfind("until@", 0) == 0)) {
    // wait until TYPE TEXT: frame by frame, until some component of TYPE
    // (active or not) has TEXT in its state; fails after 60 s of game time.
    std::string word = NextToken(rest);
    int left = host.fps * 60;
    if (word.size() > 6 && !ParseInt(word.substr(6), left)) return Fail(line, "bad wait until"), 0;
    std::string type = NextToken(rest);
    std::string text = RestText(rest);
    if (type.empty() || text.empty()) return Fail(line, "wait until needs a type and a text"), 0;
    for (auto& o : Engine::Get().Objects()) {
      if (o->IsDestroying()) continue;
      for (auto& c : o->Components())
        if (!c->IsDestroying() && c->TypeName() == type && c->Describe().find(text) != std::string::npos) return 0;
    }
    if (left <= 0) return Fail(line, "timed out waiting for a " + type + " whose state contains '" + text + "'"), 0;
    lines_.insert(lines_.begin() + static_cast<long>(next_),
                  ScriptLine{line.number, "wait until@" + std::to_string(left - 1) + " " + type + " " + text});
    // Counted in the running total, so waits after it stay on exact time.
    scriptSeconds_ += 1.0 / host.fps;
    framesGiven_ += 1;
    return 1;
  }
  if (cmd == "wait") {
    float s = 0;
    if (!ParseFloat(NextToken(rest), s) || !(s >= 0) || !std::isfinite(s)) return Fail(line, "wait needs seconds"), 0;
    return FramesFor(s, host.fps, false);
  }
  if (cmd == "frames") {
    int n = 0;
    if (!ParseInt(NextToken(rest), n) || n < 0) return Fail(line, "frames needs a count"), 0;
    // Counted in the running total, so waits after it stay on exact time.
    scriptSeconds_ += static_cast<double>(n) / host.fps;
    framesGiven_ += n;
    return n;
  }
  if (cmd == "key" || cmd == "hold") {
    std::string a = NextToken(rest);
    std::string keyName = cmd == "key" ? NextToken(rest) : a;
    auto key = KeyCodeFromName(keyName);
    if (!key) return Fail(line, "unknown key '" + keyName + "'"), 0;
    // Under a full-screen ad a press lands on the ad, as a finger's does;
    // a release always goes through.
    const bool covered = Services::Screen().fullScreen.showing;
    if (cmd == "key") {
      if (a != "down" && a != "up") return Fail(line, "key needs down or up"), 0;
      // A script's keys are pressed as a player's are, through the bindings.
      if (a == "down") {
        if (!covered) keyboard_.Press({*key, *key});
      } else {
        keyboard_.Release(*key);
      }
      return 0;
    }
    float s = 0;
    if (!ParseFloat(NextToken(rest), s) || !(s > 0) || !std::isfinite(s)) return Fail(line, "hold needs seconds"), 0;
    if (!covered) keyboard_.Press({*key, *key});
    // The release runs as the next command once the held time has passed.
    lines_.insert(lines_.begin() + static_cast<long>(next_), ScriptLine{line.number, "key up " + keyName});
    return FramesFor(s, host.fps, true);
  }
  if (cmd == "remember") {
    // Keeps a value for `expect same` / `expect moved` (the first such component's).
    std::string type = NextToken(rest), key = NextToken(rest);
    if (type.empty() || key.empty()) return Fail(line, "remember needs TYPE KEY"), 0;
    auto values = ValuesOf(type, ParseValueKey(key));
    if (values.empty()) return Fail(line, "no " + type + " shows " + key), 0;
    remembered_[type + " " + key] = values.front().first;
    return 0;
  }
  if (cmd == "text") {
    // Characters typed on the keyboard: they go to the text field being edited.
    std::string text = RestText(rest);
    if (!EventSystem::FocusedInputField()) return Fail(line, "text needs a text field being edited (Enter on it starts)"), 0;
    EventSystem::TypeText(text);
    return 0;
  }
  if (cmd == "button") {
    // A gamepad button in the Xbox layout, or a d-pad direction.
    std::string a = NextToken(rest), name = NextToken(rest);
    if (a != "down" && a != "up") return Fail(line, "button needs down or up"), 0;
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
    return Fail(line, "unknown button '" + name + "' (A B X Y LB RB Back Start DPadLeft DPadRight DPadUp DPadDown)"), 0;
  }
  if (cmd == "axis") {
    std::string name = NextToken(rest);
    float v = 0;
    if (name.empty() || !ParseFloat(NextToken(rest), v)) return Fail(line, "axis needs a name and a value"), 0;
    Input::SetAxisOverride(name, v);
    return 0;
  }
  if (cmd == "place") {
    // Moves an object (a bike to the foot of a jump, for a test or a screenshot).
    std::string name = NextToken(rest);
    Vector3 p;
    if (name.empty() || !ParseFloat(NextToken(rest), p.x) || !ParseFloat(NextToken(rest), p.y) || !ParseFloat(NextToken(rest), p.z))
      return Fail(line, "place needs an object and X Y Z"), 0;
    GameObject* g = FindAny(name);
    if (!g) return Fail(line, "no object named '" + name + "'"), 0;
    g->transform().position(p);
    return 0;
  }
  if (cmd == "touch") {
    std::string phase = NextToken(rest);
    int id = 0;
    float x = 0, y = 0;
    if (!ParseInt(NextToken(rest), id) || !ParseFloat(NextToken(rest), x) || !ParseFloat(NextToken(rest), y))
      return Fail(line, "touch needs down|move|up ID X Y"), 0;
    // A finger number, as a phone gives them; the UI counts script fingers
    // from a base of its own, which a huge id would overflow.
    if (id < 0 || id > kMaxScriptFinger) return Fail(line, "touch ID must be 0 to " + std::to_string(kMaxScriptFinger)), 0;
    std::string err = UiTouch(phase, id, {x, y});
    if (!err.empty()) Fail(line, err);
    return 0;
  }
  // tap, press, drag as a finger at the element's centre; with a '!'
  // (tap! press! drag!) straight on the element, whatever covers it.
  bool direct = cmd == "tap!" || cmd == "press!" || cmd == "drag!";
  if (direct) cmd.pop_back();
  if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "drag") {
    std::string name = NextToken(rest);
    GameObject* g = FindAny(name);
    if (!g) return Fail(line, "no object named '" + name + "'"), 0;
    std::string err;
    if (cmd == "drag") {
      float dx = 0, dy = 0;
      if (!ParseFloat(NextToken(rest), dx) || !ParseFloat(NextToken(rest), dy)) return Fail(line, "drag needs DX DY"), 0;
      err = UiDrag(*g, {dx, dy}, direct);
    } else {
      err = UiAct(cmd, *g, direct);
    }
    if (!err.empty()) Fail(line, err);
    return 0;
  }
  if (cmd == "pref") {
    std::string what = NextToken(rest);
    if (what == "set") {
      std::string type = NextToken(rest), key = NextToken(rest);
      std::string value = RestText(rest);
      if (key.empty()) return Fail(line, "pref set needs a type, a key and a value"), 0;
      if (type == "int") {
        int v;
        if (!ParseInt(value, v)) return Fail(line, "not an int: " + value), 0;
        Prefs::SetInt(key, v);
      } else if (type == "float") {
        float v = 0;
        if (!ParseFloat(value, v)) return Fail(line, "not a float: " + value), 0;
        Prefs::SetFloat(key, v);
      } else if (type == "string") {
        Prefs::SetString(key, value);
      } else {
        return Fail(line, "pref type must be int, float or string"), 0;
      }
      return 0;
    }
    if (what == "delete") {
      std::string key = NextToken(rest);
      if (key.empty()) return Fail(line, "pref delete needs a key"), 0;
      Prefs::DeleteKey(key);
      return 0;
    }
    if (what == "delete-all") {
      Prefs::DeleteAll();
      return 0;
    }
    return Fail(line, "pref needs set, delete or delete-all"), 0;
  }
  if (cmd == "service") {
    std::string key = NextToken(rest);
    std::string value = RestText(rest);
    std::string err = Services::Configure(key, value);
    if (!err.empty()) Fail(line, err);
    return 0;
  }
  if (cmd == "autopilot") {
    // The player's race bike to the AI rider and back, so a race runs with no input.
    std::string mode = NextToken(rest);
    if (mode != "on" && mode != "off") return Fail(line, "autopilot needs on or off"), 0;
    Statistics* player = nullptr;
    for (Statistics* s : FindObjectsOfType<Statistics>())
      if (s->IsPlayer()) player = s;
    if (!player) return Fail(line, "autopilot: no player racer in the scene"), 0;
    if (mode == "on") player->AIMode();
    else player->PlayerMode();
    return 0;
  }
  if (cmd == "window") {
    // The desktop habits: focus-lost / focus-gained hold and release the game,
    // minimise / restore send it to the background and back.
    std::string what = NextToken(rest);
    if (what != "focus-lost" && what != "focus-gained" && what != "minimise" && what != "restore")
      return Fail(line, "window needs focus-lost, focus-gained, minimise or restore"), 0;
    if (host.windowRequest) {
      std::string err = host.windowRequest(what, "");
      if (!err.empty()) Fail(line, err);
    } else if (host.window) {
      if (what == "focus-lost" || what == "focus-gained") host.window->FocusChanged(what == "focus-gained");
      if (what == "minimise" || what == "restore") host.window->VisibilityChanged(what == "restore");
    }
    return 0;
  }
  if (cmd == "screenshot") {
    std::string file = RestText(rest);
    if (file.empty()) return Fail(line, "screenshot needs a file name"), 0;
    if (!host.windowRequest) {
      host.print("screenshot", "skipped without a window: " + file);
      return 0;
    }
    std::string err = host.windowRequest("screenshot", file);
    if (!err.empty()) Fail(line, err);
    // The shot is of this frame as drawn: the next commands wait for it.
    return 1;
  }
  if (cmd == "load") {
    std::string name = RestText(rest);
    if (!SceneManager::Exists(name)) return Fail(line, "unknown scene '" + name + "'"), 0;
    SceneManager::LoadScene(name);
    return 0;
  }
  if (cmd == "dump") {
    std::string what = NextToken(rest);
    if (what == "prefs") {
      for (auto& e : Prefs::All()) host.print("pref", e.key + " " + TypeName(e.type) + " " + PrefValueText(e));
    } else if (what == "ui") {
      for (auto& [path, text] : UiActiveTexts()) host.print("ui", path + " \"" + text + "\"");
    } else if (what == "rects") {
      // Screen pixels, origin bottom-left: what is drawn and hit where.
      for (auto& r : UiScreenRects()) host.print("rect", r);
    } else if (what == "scene") {
      for (auto& s : SceneManager::LoadedScenes()) host.print("loaded", s.name);
      host.print("active", SceneManager::GetActiveScene().name);
    } else if (what == "components") {
      std::string type = NextToken(rest);
      if (type.empty()) return Fail(line, "dump components needs a type"), 0;
      for (auto& o : Engine::Get().Objects()) {
        if (o->IsDestroying()) continue;
        for (auto& c : o->Components()) {
          if (c->IsDestroying() || c->TypeName() != type) continue;
          std::string state = c->Describe();
          if (!state.empty()) host.print("state", UiObjectPath(*o) + " " + type + " " + state);
        }
      }
    } else {
      return Fail(line, "dump needs prefs, ui, rects, scene or components TYPE"), 0;
    }
    return 0;
  }
  if (cmd == "expect") {
    std::string what = NextToken(rest);
    if (what == "scene") {
      std::string name = RestText(rest);
      std::string active = SceneManager::GetActiveScene().name;
      if (active != name) Fail(line, "expected scene '" + name + "', active scene is '" + active + "'");
    } else if (what == "log" || what == "no-log") {
      std::string text = RestText(rest);
      const auto& lines = host.logLines();
      bool seen = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
      if (what == "log" && !seen) Fail(line, "expected a log line containing '" + text + "'");
      if (what == "no-log" && seen) Fail(line, "expected no log line containing '" + text + "'");
    } else if (what == "focus") {
      // expect focus OBJECT: the keys' focus is on it (and its frame shows).
      std::string name = RestText(rest);
      GameObject* f = Navigation::Focused();
      Rect frame;
      if (!f || f->name() != name)
        Fail(line, "expected the focus on " + name + ", it is on " + (f ? f->name() : std::string("nothing")));
      else if (!Navigation::FrameRect(frame))
        Fail(line, "expected the focus frame on " + name + " to show");
    } else if (what == "covered" || what == "reachable") {
      // expect covered OBJECT BY: a finger at OBJECT's centre lands on BY or
      // inside it (an object's name, or "ad" for the full-screen ad), not on
      // OBJECT. expect reachable OBJECT: it lands on OBJECT.
      std::string name = NextToken(rest);
      std::string by = RestText(rest);
      GameObject* g = FindAny(name);
      if (!g) return Fail(line, "no object named '" + name + "'"), 0;
      if (what == "covered" && by.empty()) return Fail(line, "expect covered needs an object and what covers it"), 0;
      if (what == "reachable") {
        if (std::string cover = UiCoveredBy(*g); !cover.empty()) Fail(line, "expected a finger to reach " + name + ": " + cover);
      } else if (std::string why = UiCheckCoveredBy(*g, by); !why.empty()) {
        Fail(line, "expected " + name + " to be covered by " + (by == "ad" ? "the full-screen ad" : by) + ", " + why);
      }
    } else if (what == "ui") {
      std::string name = NextToken(rest);
      std::string text = RestText(rest);
      GameObject* g = FindAny(name);
      if (!g) return Fail(line, "no object named '" + name + "'"), 0;
      bool found = false;
      std::string actual = UiTextOf(*g, found);
      if (!found) return Fail(line, "'" + name + "' has no text"), 0;
      if (actual != text) Fail(line, "expected '" + name + "' to read '" + text + "', it reads '" + actual + "'");
    } else if (what == "pref") {
      std::string key = NextToken(rest);
      std::string value = RestText(rest);
      auto all = Prefs::All();
      auto it = std::find_if(all.begin(), all.end(), [&](const PrefEntry& e) { return e.key == key; });
      if (it == all.end()) return Fail(line, "expected pref '" + key + "' = '" + value + "', it is absent"), 0;
      std::string actual = PrefValueText(*it);
      bool same = actual == value;
      float a, b;
      if (!same && it->type == PrefType::Float && ParseFloat(value, b)) same = ParseFloat(actual, a) && std::fabs(a - b) < 1e-5f;
      if (!same) Fail(line, "expected pref '" + key + "' = '" + value + "', it is '" + actual + "'");
    } else if (what == "window") {
      // held: the window holds the game (unfocused or out of sight); running: it does not.
      std::string state = NextToken(rest);
      if (state != "held" && state != "running") return Fail(line, "expect window needs held or running"), 0;
      bool held = host.window && host.window->holding();
      bool stopped = Time::held(TimeHold::Window) || Time::timeScale() == 0;
      if (state == "held" && !(held && stopped)) Fail(line, "expected the window to hold the game");
      if (state == "running" && (held || stopped)) Fail(line, "expected the game to run");
    } else if (what == "component") {
      // Passes when a live component of the type describes itself with TEXT
      // (what `dump components TYPE` prints), e.g. "canShowAd=false".
      std::string type = NextToken(rest);
      std::string text = RestText(rest);
      if (type.empty() || text.empty()) return Fail(line, "expect component needs a type and a text"), 0;
      // "key<number" and "key>number" compare the number after "key=".
      std::string key;
      char op = 0;
      float bound = 0;
      size_t at = text.find_first_of("<>");
      if (at != std::string::npos && at > 0 && text.find('=') == std::string::npos) {
        key = text.substr(0, at) + "=";
        op = text[at];
        if (!ParseFloat(text.substr(at + 1), bound)) return Fail(line, "expect component needs a number after " + std::string(1, op)), 0;
      }
      auto holds = [&](const std::string& state) {
        if (!op) return state.find(text) != std::string::npos;
        size_t k = state.find(key);
        while (k != std::string::npos && k > 0 && state[k - 1] != ' ') k = state.find(key, k + 1);
        if (k == std::string::npos) return false;
        std::string value = state.substr(k + key.size());
        float v = 0;
        if (!ParseFloat(value.substr(0, value.find(' ')), v)) return false;
        return op == '<' ? v < bound : v > bound;
      };
      std::string seen;
      for (auto& o : Engine::Get().Objects()) {
        if (o->IsDestroying()) continue;
        for (auto& c : o->Components()) {
          if (c->IsDestroying() || c->TypeName() != type) continue;
          std::string state = c->Describe();
          if (holds(state)) return 0;
          seen = state;
        }
      }
      Fail(line, seen.empty() ? "no component " + type : "expected " + type + " with '" + text + "', it has '" + seen + "'");
    } else if (what == "state" || what == "no-state") {
      // Some component of the type (active or not) describes itself with the text.
      std::string type = NextToken(rest);
      std::string text = RestText(rest);
      if (type.empty() || text.empty()) return Fail(line, "expect " + what + " needs a type and a text"), 0;
      bool seen = false;
      for (auto& o : Engine::Get().Objects()) {
        if (o->IsDestroying()) continue;
        for (auto& c : o->Components())
          if (!c->IsDestroying() && c->TypeName() == type && c->Describe().find(text) != std::string::npos) seen = true;
      }
      if (what == "state" && !seen) Fail(line, "expected a " + type + " whose state contains '" + text + "'");
      if (what == "no-state" && seen) Fail(line, "expected no " + type + " whose state contains '" + text + "'");
    } else if (what == "value") {
      // expect value TYPE KEY < NUMBER (or >): some component on an active
      // object shows KEY=number satisfying it; KEY.x / .y / .z picks from a
      // comma-separated triple (pos=1,2,3).
      std::string type = NextToken(rest), key = NextToken(rest), op = NextToken(rest);
      float limit = 0;
      if (type.empty() || key.empty() || (op != "<" && op != ">") || !ParseFloat(NextToken(rest), limit))
        return Fail(line, "expect value needs TYPE KEY < NUMBER or TYPE KEY > NUMBER"), 0;
      std::string seenValues;
      bool ok = false;
      for (const auto& [v, number] : ValuesOf(type, ParseValueKey(key))) {
        seenValues += (seenValues.empty() ? "" : ", ") + number;
        if (op == "<" ? v < limit : v > limit) ok = true;
      }
      if (!ok)
        Fail(line, "expected a " + type + " with " + key + " " + op + " " + FormatGeneral(limit) + ", saw " +
                       (seenValues.empty() ? std::string("none") : seenValues));
    } else if (what == "same" || what == "moved") {
      // The first such component's value against the one `remember` kept.
      std::string type = NextToken(rest), key = NextToken(rest);
      auto kept = remembered_.find(type + " " + key);
      if (kept == remembered_.end()) return Fail(line, "expect " + what + " needs a remembered " + type + " " + key), 0;
      auto values = ValuesOf(type, ParseValueKey(key));
      if (values.empty()) return Fail(line, "no " + type + " shows " + key), 0;
      bool same = std::fabs(values.front().first - kept->second) <= 1e-3f * std::max(1.0f, std::fabs(kept->second));
      if (what == "same" && !same)
        Fail(line, "expected " + type + " " + key + " to stay " + FormatGeneral(kept->second) + ", it is " + values.front().second);
      if (what == "moved" && same) Fail(line, "expected " + type + " " + key + " to move from " + FormatGeneral(kept->second));
    } else if (what == "time") {
      // held: some hold stops game time (a full-screen ad, the window); running: none does.
      std::string state = NextToken(rest);
      if (state != "held" && state != "running") return Fail(line, "expect time needs held or running"), 0;
      if (state == "held" && !Time::held()) Fail(line, "expected game time to be held");
      if (state == "running" && Time::held()) Fail(line, "expected game time to run");
    } else if (what == "time-scale") {
      float scale = 0;
      if (!ParseFloat(NextToken(rest), scale)) return Fail(line, "expect time-scale needs a number"), 0;
      if (std::fabs(Time::timeScale() - scale) > 1e-4f)
        Fail(line, "expected the time scale " + FormatGeneral(scale) + ", it is " + FormatGeneral(Time::timeScale()));
    } else if (what == "no-pref") {
      std::string key = NextToken(rest);
      if (Prefs::HasKey(key)) Fail(line, "expected no pref '" + key + "'");
    } else {
      Fail(line, "expect needs scene, log, no-log, ui, component, pref, no-pref, window, time, time-scale, state, no-state, value, same or moved");
    }
    return 0;
  }
  Fail(line, "unknown command '" + cmd + "'");
  return 0;
}

}  // namespace kick
