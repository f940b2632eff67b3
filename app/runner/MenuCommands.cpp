// The script commands that follow a menu's panels and fields and move the
// wall clock.
#include <cmath>
#include <cstdlib>

#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "app/runner/UiBridge.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WallClock.h"
#include "platform/ui/InputField.h"

namespace kick {

namespace {

// The lookup takes in inactive objects, so a missing object and one in the wrong state fail with
// different messages.
int ExpectActive(ScriptCall& c, bool want) {
  std::string name = RestText(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  if (g->activeInHierarchy() != want)
    return c.Fail("expected '" + name + "' to be " + (want ? "active" : "inactive") + ", it is " +
                  (want ? "inactive" : "active"));
  return 0;
}
// The command table holds functions that take only the call, so these two fix the wanted state.
int ExpectActiveObject(ScriptCall& c) { return ExpectActive(c, true); }
int ExpectInactiveObject(ScriptCall& c) { return ExpectActive(c, false); }

// Objects already being destroyed are left out, though the engine still lists them.
int DumpObjects(ScriptCall& c) {
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying()) continue;
    c.host.print("object", UiObjectPath(*o) + " active=" + (o->activeInHierarchy() ? "true" : "false"));
  }
  return 0;
}

// The first token names the object and the rest of the line is the text. All checks come before
// the field is touched, so a failed command types nothing.
int Type(ScriptCall& c) {
  std::string name = NextToken(c.rest);
  if (name.empty()) return c.Fail("type needs an object and a text");
  std::string text = RestText(c.rest);
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  auto* field = g->GetComponent<InputField>();
  if (!field) return c.Fail("'" + name + "' is not an input field");
  if (!g->activeInHierarchy()) return c.Fail("'" + name + "' is not active");
  if (!field->IsInteractable()) return c.Fail("'" + name + "' is not interactable");
  // A player taps the field first: what covers it takes that tap.
  if (std::string cover = UiCoveredBy(*g); !cover.empty()) return c.Fail(cover);
  // Typing sits between activation and deactivation, so the field is not left in editing for the
  // commands that follow.
  field->ActivateInputField();
  field->Type(text);
  field->DeactivateInputField();
  return 0;
}

// The whole token must be a number: 1.5 passes, 1.5h stops at the h and fails. An empty token
// needs its own test, since strtod then leaves end on the terminating zero. inf and nan parse as
// doubles, hence the finite check. A negative value is passed on as it is.
int ClockAdvance(ScriptCall& c) {
  std::string value = NextToken(c.rest);
  char* end = nullptr;
  double hours = std::strtod(value.c_str(), &end);
  if (value.empty() || !end || *end != '\0' || !std::isfinite(hours)) return c.Fail("clock advance needs hours");
  WallClock::Advance(hours);
  return 0;
}

// A text that does not parse fails the command and leaves the clock as it was.
int ClockSet(ScriptCall& c) {
  auto t = WallClock::ParseIso(NextToken(c.rest));
  if (!t) return c.Fail("clock set needs YYYY-MM-DDTHH:MM:SS");
  WallClock::Set(*t);
  return 0;
}

// Script::Run takes each function's return value as the frames to step. These all return 0, so the
// script goes on within the same frame.
const ScriptCommand kCommands[] = {
    {"expect active", "OBJECT", "the object is active in the hierarchy (the active one of that name first)",
     ExpectActiveObject},
    {"expect inactive", "OBJECT", "the object is not active in the hierarchy", ExpectInactiveObject},
    {"dump objects", "", "T object PATH active=true|false for every object of the loaded scenes", DumpObjects},
    {"type", "OBJECT TEXT", "type TEXT into an input field as a player would", Type},
    {"clock advance", "HOURS", "move the wall clock the game reads on by HOURS", ClockAdvance},
    {"clock set", "YYYY-MM-DDTHH:MM:SS", "set the wall clock the game reads", ClockSet},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const ScriptCommand> MenuCommands() { return kCommands; }

}  // namespace kick
