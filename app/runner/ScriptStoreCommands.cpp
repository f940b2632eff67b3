// The script and the settings store, and the simulated services' settings.
#include <algorithm>
#include <cmath>

#include "app/runner/ScriptCommand.h"
#include "app/runner/ScriptTokens.h"
#include "platform/Format.h"
#include "platform/Prefs.h"
#include "platform/services/Services.h"

namespace kick {

namespace {

// These are the same words `pref set` accepts, so a type printed by `dump prefs` can be used in a
// script as it stands.
const char* TypeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "int";
}

// The one text form of a stored value: `dump prefs` prints it and `expect pref` compares against
// it, so changing the format changes both.
std::string PrefValueText(const PrefEntry& e) {
  switch (e.type) {
    case PrefType::Int: return std::to_string(e.intValue);
    case PrefType::Float: return FormatGeneral(e.floatValue);
    case PrefType::String: return e.stringValue;
  }
  return {};
}

// The type and key are single tokens and the value is the rest of the line, so a string may hold
// spaces without quotes. A string may also be empty, while an empty int or float fails to parse.
// Nothing is written unless the value parses.
int PrefSet(ScriptCall& c) {
  std::string type = NextToken(c.rest), key = NextToken(c.rest);
  std::string value = RestText(c.rest);
  if (key.empty()) return c.Fail("pref set needs a type, a key and a value");
  if (type == "int") {
    int v;
    if (!ParseInt(value, v)) return c.Fail("not an int: " + value);
    Prefs::SetInt(key, v);
  } else if (type == "float") {
    float v = 0;
    if (!ParseFloat(value, v)) return c.Fail("not a float: " + value);
    Prefs::SetFloat(key, v);
  } else if (type == "string") {
    Prefs::SetString(key, value);
  } else {
    return c.Fail("pref type must be int, float or string");
  }
  return 0;
}

int PrefDelete(ScriptCall& c) {
  std::string key = NextToken(c.rest);
  if (key.empty()) return c.Fail("pref delete needs a key");
  Prefs::DeleteKey(key);
  return 0;
}

int PrefDeleteAll(ScriptCall&) {
  Prefs::DeleteAll();
  return 0;
}

int DumpPrefs(ScriptCall& c) {
  for (auto& e : Prefs::All()) c.host.print("pref", e.key + " " + TypeName(e.type) + " " + PrefValueText(e));
  return 0;
}

int ExpectPref(ScriptCall& c) {
  std::string key = NextToken(c.rest);
  std::string value = RestText(c.rest);
  // Held in a local because the iterator below points into it until the end of the function.
  auto all = Prefs::All();
  auto it = std::find_if(all.begin(), all.end(), [&](const PrefEntry& e) { return e.key == key; });
  if (it == all.end()) return c.Fail("expected pref '" + key + "' = '" + value + "', it is absent");
  std::string actual = PrefValueText(*it);
  bool same = actual == value;
  float a, b;
  // Floats get a second chance as numbers when the texts differ: "0.50" matches a stored 0.5. The
  // stored side is parsed back from its printed text, so the comparison sees the printed
  // precision. Ints and strings must match exactly as text, so "07" does not match a stored 7.
  if (!same && it->type == PrefType::Float && ParseFloat(value, b)) same = ParseFloat(actual, a) && std::fabs(a - b) < 1e-5f;
  if (!same) return c.Fail("expected pref '" + key + "' = '" + value + "', it is '" + actual + "'");
  return 0;
}

// Looks at the key alone: a setting of any type or value, even an empty string, makes this fail.
int ExpectNoPref(ScriptCall& c) {
  std::string key = NextToken(c.rest);
  if (Prefs::HasKey(key)) return c.Fail("expected no pref '" + key + "'");
  return 0;
}

// Neither key nor value is checked here; whatever complaint Configure returns becomes the
// command's error.
int Service(ScriptCall& c) {
  std::string key = NextToken(c.rest);
  std::string value = RestText(c.rest);
  return c.FailIf(Services::Configure(key, value));
}

// "delete" and "delete-all" are separate tokens to the lookup, so `pref delete` without a key
// fails instead of clearing the store.
const ScriptCommand kCommands[] = {
    {"pref set", "int|float|string KEY VALUE", "write a setting to the settings store", PrefSet},
    {"pref delete", "KEY", "delete a setting", PrefDelete},
    {"pref delete-all", "", "delete every setting", PrefDeleteAll},
    {"dump prefs", "", "T pref KEY TYPE VALUE per key, sorted", DumpPrefs},
    {"expect pref", "KEY VALUE", "the setting KEY holds VALUE", ExpectPref},
    {"expect no-pref", "KEY", "the settings store has no KEY", ExpectNoPref},
    {"service", "KEY VALUE", "configure the simulated services (memory-mb, online... see docs/services.md)", Service},
};

}  // namespace

std::span<const ScriptCommand> StoreCommands() { return kCommands; }

}  // namespace kick
