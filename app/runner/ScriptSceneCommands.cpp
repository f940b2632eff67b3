// The script and the scenes: loading, moving objects, the race autopilot,
// and every check of what the components say of themselves or the log.
#include <algorithm>
#include <cmath>

#include "app/runner/ComponentStates.h"
#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "app/runner/UiBridge.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "racing/Statistics.h"

namespace kick {

namespace {

// The whole rest of the line is the name, so a scene name with spaces needs no quotes. An unknown
// name fails here, before the scene manager is asked to load anything.
int Load(ScriptCall& c) {
  std::string name = RestText(c.rest);
  if (!SceneManager::Exists(name)) return c.Fail("unknown scene '" + name + "'");
  SceneManager::LoadScene(name);
  return 0;
}

// Prints one line for each loaded scene and then the active one, which is the scene that `expect
// scene` compares with.
int DumpScene(ScriptCall& c) {
  for (auto& s : SceneManager::LoadedScenes()) c.host.print("loaded", s.name);
  c.host.print("active", SceneManager::GetActiveScene().name);
  return 0;
}

int ExpectScene(ScriptCall& c) {
  std::string name = RestText(c.rest);
  std::string active = SceneManager::GetActiveScene().name;
  if (active != name) return c.Fail("expected scene '" + name + "', active scene is '" + active + "'");
  return 0;
}

// Moves an object (a bike to the foot of a jump, for a test or a screenshot).
int Place(ScriptCall& c) {
  // The name is a single token, unlike in `load`, because numbers follow it: an object name with
  // spaces must be quoted.
  std::string name = NextToken(c.rest);
  Vector3 p;
  if (name.empty() || !ParseFloat(NextToken(c.rest), p.x) || !ParseFloat(NextToken(c.rest), p.y) ||
      !ParseFloat(NextToken(c.rest), p.z))
    return c.Fail("place needs an object and X Y Z");
  // Inactive objects are found too, so a script can position one before it is switched on. The
  // lookup comes after the numbers are parsed, so a malformed line is reported as such even when
  // the object is absent.
  GameObject* g = GameObject::FindIncludingInactive(name);
  if (!g) return c.Fail("no object named '" + name + "'");
  g->transform().position(p);
  return 0;
}

// The player's race bike to the AI rider and back, so a race runs with no input.
int Autopilot(ScriptCall& c) {
  std::string mode = NextToken(c.rest);
  if (mode != "on" && mode != "off") return c.Fail("autopilot needs on or off");
  Statistics* player = nullptr;
  // The loop does not stop at a match: if several racers say they are the player, the last one
  // found is switched.
  for (Statistics* s : FindObjectsOfType<Statistics>())
    if (s->IsPlayer()) player = s;
  if (!player) return c.Fail("autopilot: no player racer in the scene");
  if (mode == "on") player->AIMode();
  else player->PlayerMode();
  return 0;
}

int DumpComponents(ScriptCall& c) {
  std::string type = NextToken(c.rest);
  if (type.empty()) return c.Fail("dump components needs a type");
  // Walks every object of the engine, whatever scene it belongs to. Objects and components already
  // being destroyed are passed over, since they no longer count as live, and a component with an
  // empty description prints no line.
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying()) continue;
    for (auto& comp : o->Components()) {
      if (comp->IsDestroying() || comp->TypeName() != type) continue;
      std::string state = comp->Describe();
      if (!state.empty()) c.host.print("state", UiObjectPath(*o) + " " + type + " " + state);
    }
  }
  return 0;
}

// A live component of the type describes itself with TEXT (what `dump
// components TYPE` prints), e.g. "canShowAd=false"; "key<number" and
// "key>number" compare the number after "key=".
int ExpectComponent(ScriptCall& c) {
  std::string type = NextToken(c.rest);
  std::string text = RestText(c.rest);
  if (type.empty() || text.empty()) return c.Fail("expect component needs a type and a text");
  std::string key;
  char op = 0;
  float bound = 0;
  size_t at = text.find_first_of("<>");
  // Chooses between comparing a number and searching for plain text. "speed<5" becomes key
  // "speed=", op '<' and bound 5. A text that contains '=' anywhere, such as "label=a<b", or that
  // starts with the sign stays a plain search, and op remains 0.
  if (at != std::string::npos && at > 0 && text.find('=') == std::string::npos) {
    key = text.substr(0, at) + "=";
    op = text[at];
    if (!ParseFloat(text.substr(at + 1), bound)) return c.Fail("expect component needs a number after " + std::string(1, op));
  }
  // Tests one component's description. Without an op it is a substring search; with one, the
  // number after the key must lie strictly on the asked side, so a value equal to the bound fails
  // both ways.
  auto holds = [&](const std::string& state) {
    if (!op) return state.find(text) != std::string::npos;
    // The key must open the description or follow a space. In "topspeed=9 speed=4" the search for
    // "speed=" first hits inside "topspeed=", rejects it because 'p' precedes it, and goes on to
    // the 4.
    size_t k = state.find(key);
    while (k != std::string::npos && k > 0 && state[k - 1] != ' ') k = state.find(key, k + 1);
    if (k == std::string::npos) return false;
    std::string value = state.substr(k + key.size());
    float v = 0;
    // The value runs to the next space or to the end of the description. One that is not a single
    // number, such as the triple "1,2,3", does not hold.
    if (!ParseFloat(value.substr(0, value.find(' ')), v)) return false;
    return op == '<' ? v < bound : v > bound;
  };
  std::string seen;
  for (auto& o : Engine::Get().Objects()) {
    if (o->IsDestroying()) continue;
    for (auto& comp : o->Components()) {
      if (comp->IsDestroying() || comp->TypeName() != type) continue;
      std::string state = comp->Describe();
      if (holds(state)) return 0;
      // Only the last description that did not match is kept, so with several components of the
      // type the failure message quotes just that one.
      seen = state;
    }
  }
  return c.Fail(seen.empty() ? "no component " + type : "expected " + type + " with '" + text + "', it has '" + seen + "'");
}

// Some component of the type (active or not) describes itself with the text, or none does.
int ExpectState(ScriptCall& c, bool want) {
  // Serves both `expect state` and `expect no-state`: the search is the same one `wait until`
  // uses, and `want` decides which outcome is the failure and which command name the usage message
  // shows.
  std::string type = NextToken(c.rest);
  std::string text = RestText(c.rest);
  const char* what = want ? "state" : "no-state";
  if (type.empty() || text.empty()) return c.Fail(std::string("expect ") + what + " needs a type and a text");
  bool seen = AnyStateContains(type, text);
  if (want && !seen) return c.Fail("expected a " + type + " whose state contains '" + text + "'");
  if (!want && seen) return c.Fail("expected no " + type + " whose state contains '" + text + "'");
  return 0;
}
int ExpectStateSeen(ScriptCall& c) { return ExpectState(c, true); }
int ExpectNoState(ScriptCall& c) { return ExpectState(c, false); }

// Some component on an active object shows KEY=number on that side of N;
// KEY.x / .y / .z picks from a comma-separated triple (pos=1,2,3).
int ExpectValue(ScriptCall& c) {
  // The operator must be a token of its own: "speed < 5" parses, while "speed<5" is taken as the
  // key and the command fails with its usage message.
  std::string type = NextToken(c.rest), key = NextToken(c.rest), op = NextToken(c.rest);
  float limit = 0;
  if (type.empty() || key.empty() || (op != "<" && op != ">") || !ParseFloat(NextToken(c.rest), limit))
    return c.Fail("expect value needs TYPE KEY < NUMBER or TYPE KEY > NUMBER");
  std::string seenValues;
  bool ok = false;
  // Goes through every value even after one has passed, so that a failure can list all the numbers
  // seen. One value on the right side is enough, and with no values at all the check fails and
  // reports "none".
  for (const auto& [v, number] : ValuesOf(type, ParseValueKey(key))) {
    seenValues += (seenValues.empty() ? "" : ", ") + number;
    if (op == "<" ? v < limit : v > limit) ok = true;
  }
  if (!ok)
    return c.Fail("expected a " + type + " with " + key + " " + op + " " + FormatGeneral(limit) + ", saw " +
                  (seenValues.empty() ? std::string("none") : seenValues));
  return 0;
}

// Keeps a value for `expect same` / `expect moved` (the first such component's).
int Remember(ScriptCall& c) {
  std::string type = NextToken(c.rest), key = NextToken(c.rest);
  if (type.empty() || key.empty()) return c.Fail("remember needs TYPE KEY");
  auto values = ValuesOf(type, ParseValueKey(key));
  if (values.empty()) return c.Fail("no " + type + " shows " + key);
  // The entry is filed under "TYPE KEY", so remembering the same pair again replaces the older
  // number, while different keys of one type are kept side by side.
  c.state.remembered[type + " " + key] = values.front().first;
  return 0;
}

// The first such component's value against the one `remember` kept.
int ExpectSameOrMoved(ScriptCall& c, bool same) {
  std::string type = NextToken(c.rest), key = NextToken(c.rest);
  // The key must be spelled as it was for `remember`: a number kept as "pos.x" is not found under
  // "pos". Without a kept number both checks fail, so `expect moved` cannot pass by accident.
  auto kept = c.state.remembered.find(type + " " + key);
  if (kept == c.state.remembered.end())
    return c.Fail(std::string("expect ") + (same ? "same" : "moved") + " needs a remembered " + type + " " + key);
  auto values = ValuesOf(type, ParseValueKey(key));
  if (values.empty()) return c.Fail("no " + type + " shows " + key);
  // The tolerance is a thousandth of the kept value, but never less than 0.001. A kept 250 may
  // differ by 0.25 and still count as the same; a kept 0.2 may differ by 0.001. `expect moved`
  // needs a change larger than that.
  bool stayed = std::fabs(values.front().first - kept->second) <= 1e-3f * std::max(1.0f, std::fabs(kept->second));
  if (same && !stayed)
    return c.Fail("expected " + type + " " + key + " to stay " + FormatGeneral(kept->second) + ", it is " + values.front().second);
  if (!same && stayed) return c.Fail("expected " + type + " " + key + " to move from " + FormatGeneral(kept->second));
  return 0;
}
int ExpectSame(ScriptCall& c) { return ExpectSameOrMoved(c, true); }
int ExpectMoved(ScriptCall& c) { return ExpectSameOrMoved(c, false); }

// Any engine log line so far containing TEXT, or none.
int ExpectLog(ScriptCall& c, bool want) {
  std::string text = RestText(c.rest);
  const auto& lines = c.host.logLines();
  // The match is a case-sensitive substring. An empty TEXT is contained in any line, so it counts
  // as seen as soon as one line has been logged.
  bool seen = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  if (want && !seen) return c.Fail("expected a log line containing '" + text + "'");
  if (!want && seen) return c.Fail("expected no log line containing '" + text + "'");
  return 0;
}
int ExpectLogSeen(ScriptCall& c) { return ExpectLog(c, true); }
int ExpectNoLog(ScriptCall& c) { return ExpectLog(c, false); }

// The order here is the order the help prints. A name can have two words at most, because the
// lookup joins no more than two tokens; that is why "no-state" and "no-log" are hyphenated.
const ScriptCommand kCommands[] = {
    {"load", "SCENE", "load a scene", Load},
    {"dump scene", "", "T loaded NAME per loaded scene, then T active NAME", DumpScene},
    {"expect scene", "NAME", "the active scene is NAME", ExpectScene},
    {"place", "OBJECT X Y Z", "move an object to a world position (physics treats it as a teleport)", Place},
    {"autopilot", "on|off", "the player's race bike to the AI rider and back", Autopilot},
    {"dump components", "TYPE", "T state PATH TYPE key=value... per live component of that type", DumpComponents},
    {"expect component", "TYPE TEXT", "a live component of TYPE describes itself with TEXT (KEY<N, KEY>N compare)",
     ExpectComponent},
    {"expect state", "TYPE TEXT", "some component of TYPE (active or not) has TEXT in its state", ExpectStateSeen},
    {"expect no-state", "TYPE TEXT", "no component of TYPE has TEXT in its state", ExpectNoState},
    {"expect value", "TYPE KEY <|> N", "some component of TYPE on an active object shows KEY=number on that side of N",
     ExpectValue},
    {"remember", "TYPE KEY", "keep the number the first component of TYPE shows for KEY", Remember},
    {"expect same", "TYPE KEY", "the remembered number is still that (to a thousandth)", ExpectSame},
    {"expect moved", "TYPE KEY", "the remembered number has changed", ExpectMoved},
    {"expect log", "TEXT", "some log line so far contains TEXT", ExpectLogSeen},
    {"expect no-log", "TEXT", "no log line so far contains TEXT", ExpectNoLog},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run.
std::span<const ScriptCommand> SceneCommands() { return kCommands; }

}  // namespace kick
