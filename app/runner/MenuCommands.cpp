/*
 * Runs the script commands for menus and the wall clock. Script::Run offers each line here first:
 * RunMenuCommand splits off the command word, then acts on the engine's live objects or on
 * WallClock. Its result has three meanings: nullopt passes the line back to Script, an empty
 * string is success, and other text is the reason for a failure.
 */
#include "app/runner/MenuCommands.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/runner/ScriptTokens.h"
#include "app/runner/UiBridge.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WallClock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace kick {

namespace {

// The active object of that name if any, else an inactive one.
GameObject* Named(const std::string& name) {
  GameObject* inactive = nullptr;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying() || o->name() != name) continue;
    if (o->activeInHierarchy()) return o.get();
    // Only the first inactive match is kept, and the search goes on, since an active object of the
    // same name may come later.
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

std::string TypeInto(const std::string& name, const std::string& text) {
  GameObject* g = Named(name);
  if (!g) return "no object named '" + name + "'";
  auto* field = g->GetComponent<InputField>();
  if (!field) return "'" + name + "' is not an input field";
  if (!g->activeInHierarchy()) return "'" + name + "' is not active";
  if (!field->IsInteractable()) return "'" + name + "' is not interactable";
  // A player taps the field first: what covers it takes that tap.
  if (std::string cover = UiCoveredBy(*g); !cover.empty()) return cover;
  // The text goes in between activation and deactivation, as when a player taps the field, types
  // and leaves it.
  field->ActivateInputField();
  field->Type(text);
  field->DeactivateInputField();
  return {};
}

std::string Clock(std::string_view rest) {
  std::string what = NextToken(rest);
  std::string value = NextToken(rest);
  if (what == "advance") {
    char* end = nullptr;
    double hours = std::strtod(value.c_str(), &end);
    // strtod has to consume the whole word, so "2h" is refused. An empty word needs its own test,
    // because its end pointer also stands on the terminator and it would pass as 0 hours.
    if (value.empty() || !end || *end != '\0' || !std::isfinite(hours)) return "clock advance needs hours";
    WallClock::Advance(hours);
    return {};
  }
  if (what == "set") {
    auto t = WallClock::ParseIso(value);
    if (!t) return "clock set needs YYYY-MM-DDTHH:MM:SS";
    WallClock::Set(*t);
    return {};
  }
  return "clock needs advance HOURS or set YYYY-MM-DDTHH:MM:SS";
}

}  // namespace

std::optional<std::string> RunMenuCommand(
    std::string_view line, const std::function<void(const std::string& kind, const std::string& text)>& print) {
  std::string_view rest = line;
  std::string cmd = NextToken(rest);
  if (cmd == "clock") return Clock(rest);
  if (cmd == "type") {
    std::string name = NextToken(rest);
    if (name.empty()) return std::string("type needs an object and a text");
    return TypeInto(name, RestText(rest));
  }
  if (cmd == "dump") {
    std::string_view peek = rest;
    // Only "dump objects" belongs here. For "dump prefs" and the others nullopt lets Script::Run
    // parse the line afresh.
    if (NextToken(peek) != "objects") return std::nullopt;
    for (auto& o : Engine::Get().Objects()) {
      if (o->IsDestroying()) continue;
      print("object", UiObjectPath(*o) + " active=" + (o->activeInHierarchy() ? "true" : "false"));
    }
    return std::string();
  }
  if (cmd == "expect") {
    std::string what = NextToken(rest);
    if (what != "active" && what != "inactive") return std::nullopt;
    // The name is the rest of the line, so it may contain spaces, unlike the single word that
    // "type" takes.
    std::string name = RestText(rest);
    GameObject* g = Named(name);
    if (!g) return "no object named '" + name + "'";
    bool want = what == "active";
    if (g->activeInHierarchy() != want)
      return "expected '" + name + "' to be " + what + ", it is " + (want ? "inactive" : "active");
    return std::string();
  }
  return std::nullopt;
}

}  // namespace kick
