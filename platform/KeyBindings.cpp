/*
 * Keeps a table of named actions with the key each is bound to, and turns pressed keys into the
 * game keys the game polls. Actions are defined first, then Load lays the stored keys over their
 * defaults; Bind moves one action later and writes the change to Prefs. A press enters through
 * BoundKeyboard, which either hands it to a waiting capture or sends it through Translate and
 * remembers the result until the release. The static methods share one State with no locking.
 */
#include "platform/KeyBindings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace kick {

namespace {

// An action is identified by its index, so actions and bound must grow and change together.
struct State {
  std::vector<KeyAction> actions;
  std::vector<KeyCode> bound;  // parallel to actions
  std::vector<KeyCode> reserved;
  std::string mode;
  bool capturing = false;
  std::optional<PressedKey> captured;
  std::function<std::string(KeyCode, bool)> namer;
};

State& S() {
  // Built on first use, so static initialisers elsewhere can already define actions.
  static State s;
  return s;
}

int IndexOf(std::string_view name) {
  auto& a = S().actions;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name == name) return static_cast<int>(i);
  return -1;
}

// Menu keys work in every mode (the pause panels); two actions pressing the
// same game key do the same to the game and may share a key.
bool SharesMode(const KeyAction& a, const KeyAction& b) {
  // Tested before the Menu rule, so even two Menu actions may sit on one key if they press the
  // same game key.
  if (a.gameKey == b.gameKey) return false;
  auto menu = [](const KeyAction& x) { return std::find(x.modes.begin(), x.modes.end(), "Menu") != x.modes.end(); };
  if (menu(a) || menu(b)) return true;
  for (const auto& m : a.modes)
    if (std::find(b.modes.begin(), b.modes.end(), m) != b.modes.end()) return true;
  return false;
}

// Mode names must match exactly. An action with no modes is in use only while no mode is set.
bool InUse(const KeyAction& a) {
  const std::string& mode = S().mode;
  if (mode.empty()) return true;
  for (const auto& m : a.modes)
    if (m == mode || m == "Menu") return true;
  return false;
}

// Keys a player can put an action on: the keyboard's, not the mouse's or a pad's.
bool IsKeyboardKey(KeyCode key) {
  // Relies on the enum order: keyboard codes come before Mouse0, mouse and pad codes from there
  // on.
  return key != KeyCode::None && static_cast<int>(key) < static_cast<int>(KeyCode::Mouse0);
}

}  // namespace

void KeyBindings::Define(const KeyAction& action) {
  auto& s = S();
  int i = IndexOf(action.name);
  if (i < 0) {
    s.actions.push_back(action);
    s.bound.push_back(action.defaultKey);
  } else {
    // Replacing in place keeps the action's position but drops a key the player had moved it to,
    // so Load has to run after the last Define.
    s.actions[static_cast<size_t>(i)] = action;
    s.bound[static_cast<size_t>(i)] = action.defaultKey;
  }
}

void KeyBindings::Clear() {
  auto namer = S().namer;  // the front end's, for as long as it runs
  S() = State{};
  S().namer = std::move(namer);
}

const std::vector<KeyAction>& KeyBindings::Actions() { return S().actions; }

// The pointer goes into the actions vector: a later Define may reallocate it and Clear empties it,
// so don't keep it across either.
const KeyAction* KeyBindings::Find(std::string_view action) {
  int i = IndexOf(action);
  return i < 0 ? nullptr : &S().actions[static_cast<size_t>(i)];
}

KeyCode KeyBindings::Bound(std::string_view action) {
  int i = IndexOf(action);
  return i < 0 ? KeyCode::None : S().bound[static_cast<size_t>(i)];
}

std::vector<const KeyAction*> KeyBindings::InMode(std::string_view mode) {
  std::vector<const KeyAction*> out;
  for (const auto& a : S().actions)
    if (std::find(a.modes.begin(), a.modes.end(), mode) != a.modes.end()) out.push_back(&a);
  return out;
}

void KeyBindings::SetReserved(std::vector<KeyCode> keys) { S().reserved = std::move(keys); }

bool KeyBindings::IsReserved(KeyCode key) {
  const auto& r = S().reserved;
  return std::find(r.begin(), r.end(), key) != r.end();
}

std::string KeyBindings::ConflictFor(std::string_view action, KeyCode key) {
  // Comes before the lookup, so a reserved key is refused even for an unknown action.
  if (IsReserved(key)) return "reserved";
  int i = IndexOf(action);
  if (i < 0) return "";
  auto& s = S();
  const KeyAction& self = s.actions[static_cast<size_t>(i)];
  for (size_t j = 0; j < s.actions.size(); ++j)
    if (static_cast<int>(j) != i && s.bound[j] == key && SharesMode(self, s.actions[j])) return s.actions[j].name;
  return "";
}

std::string KeyBindings::Bind(std::string_view action, KeyCode key) {
  int i = IndexOf(action);
  if (i < 0) return "unknown";
  if (!IsKeyboardKey(key)) return "not a key";
  // Everything that can refuse runs before the first write, so a failed Bind leaves both the table
  // and Prefs as they were.
  std::string conflict = ConflictFor(action, key);
  if (!conflict.empty()) return conflict;
  auto& s = S();
  s.bound[static_cast<size_t>(i)] = key;
  const KeyAction& a = s.actions[static_cast<size_t>(i)];
  // A missing entry means "on the default", so moving back removes the entry and the action
  // follows whatever default Define gives it next time.
  if (key == a.defaultKey)
    Prefs::DeleteKey(kPrefix + a.name);
  else
    Prefs::SetString(kPrefix + a.name, KeyCodeName(key));
  return "";
}

void KeyBindings::ResetToDefaults() {
  auto& s = S();
  Prefs::RunInTransaction([&] {
    for (size_t i = 0; i < s.actions.size(); ++i) {
      s.bound[i] = s.actions[i].defaultKey;
      Prefs::DeleteKey(kPrefix + s.actions[i].name);
    }
  });
}

void KeyBindings::Load() {
  auto& s = S();
  // An action with no stored key, or with a rejected one, is skipped below and keeps the value set
  // here.
  for (size_t i = 0; i < s.actions.size(); ++i) s.bound[i] = s.actions[i].defaultKey;
  for (size_t i = 0; i < s.actions.size(); ++i) {
    const KeyAction& a = s.actions[i];
    const std::string key = kPrefix + a.name;
    if (!Prefs::HasKey(key)) continue;
    const std::string stored = Prefs::GetString(key, "");
    auto code = KeyCodeFromName(stored);
    std::string why;
    // The order matters: code is dereferenced only once it is known to hold a key. Nothing is
    // written back, so a rejected value stays in Prefs.
    if (!code || !IsKeyboardKey(*code))
      why = "is not a key";
    else if (IsReserved(*code))
      why = "is a reserved key";
    else if (std::string other = ConflictFor(a.name, *code); !other.empty())
      why = "is already " + other + "'s key";
    if (!why.empty()) {
      Log::Warning("Setting " + key + " '" + stored + "' " + why + "; using " + KeyCodeName(a.defaultKey));
      // The default may be taken by now (by a binding read before it); the action then keeps it all the same
      // rather than none, and the player sees both on the controls page.
      continue;
    }
    s.bound[i] = *code;
  }
}

// Affects later presses only; a key already down keeps the game keys it was translated to.
void KeyBindings::SetMode(std::string mode) { S().mode = std::move(mode); }
const std::string& KeyBindings::mode() { return S().mode; }

// With an action whose game key is Space moved to J, pressing J gives Space, while pressing Space
// gives nothing unless another action in use is bound to it.
std::vector<KeyCode> KeyBindings::Translate(PressedKey key) {
  auto& s = S();
  std::vector<KeyCode> out;
  for (size_t i = 0; i < s.actions.size(); ++i) {
    const KeyAction& a = s.actions[i];
    if (!InUse(a)) continue;
    const KeyCode pressed = a.byPlace ? key.place : key.name;
    // The None test stops an action bound to None from matching a press whose place or name is
    // unknown. The search keeps a game key shared by two actions from being listed twice.
    if (pressed != KeyCode::None && s.bound[i] == pressed &&
        std::find(out.begin(), out.end(), a.gameKey) == out.end())
      out.push_back(a.gameKey);
  }
  if (!out.empty() || key.name == KeyCode::None) return out;
  // The game key of an action that now sits elsewhere does nothing by its own name.
  for (const auto& a : s.actions)
    if (InUse(a) && a.gameKey == key.name) return out;
  out.push_back(key.name);
  return out;
}

void KeyBindings::SetKeyNamer(std::function<std::string(KeyCode, bool)> namer) { S().namer = std::move(namer); }

std::string KeyBindings::KeyLabel(KeyCode key, bool byPlace) {
  if (key == KeyCode::None) return "-";
  // An empty answer from the namer falls through to the plain names below.
  if (S().namer) {
    std::string named = S().namer(key, byPlace);
    if (!named.empty()) return named;
  }
  switch (key) {
    case KeyCode::Return: return "Enter";
    case KeyCode::UpArrow: return "Up";
    case KeyCode::DownArrow: return "Down";
    case KeyCode::LeftArrow: return "Left";
    case KeyCode::RightArrow: return "Right";
    case KeyCode::PageUp: return "Page Up";
    case KeyCode::PageDown: return "Page Down";
    default: break;
  }
  std::string name = KeyCodeName(key);
  // "Alpha1" reads "1".
  if (name.rfind("Alpha", 0) == 0) return name.substr(5);
  // "LeftShift" reads "Left Shift".
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // Splits only where a capital follows a small letter, so "F10" stays whole.
    if (i > 0 && name[i] >= 'A' && name[i] <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') out += ' ';
    out += name[i];
  }
  return out;
}

std::string KeyBindings::BoundLabel(std::string_view action) {
  const KeyAction* a = Find(action);
  return a ? KeyLabel(Bound(action), a->byPlace) : "";
}

void KeyBindings::BeginCapture() {
  // Dropping the earlier result keeps TakeCaptured from returning a key pressed for a previous
  // capture.
  S().capturing = true;
  S().captured.reset();
}
void KeyBindings::CancelCapture() {
  S().capturing = false;
  S().captured.reset();
}
bool KeyBindings::capturing() { return S().capturing; }

void KeyBindings::Capture(PressedKey key) {
  if (!S().capturing) return;
  // One press ends the capture; the next goes to the game again.
  S().capturing = false;
  S().captured = key;
}

// Hands the press over once; a second call gives nullopt until another key is captured.
std::optional<PressedKey> KeyBindings::TakeCaptured() {
  auto out = S().captured;
  S().captured.reset();
  return out;
}

KeyCode KeyBindings::KeyFor(std::string_view action, PressedKey key) {
  const KeyAction* a = Find(action);
  return a && a->byPlace ? key.place : key.name;
}

// ----- BoundKeyboard --------------------------------------------------------

void BoundKeyboard::Press(PressedKey key) {
  // A captured press is never added to held_, so its release finds no entry and does nothing.
  if (KeyBindings::capturing()) {
    KeyBindings::Capture(key);
    return;
  }
  for (const Held& h : held_)
    if (h.place == key.place) return;  // a repeat
  Held h{key.place, KeyBindings::Translate(key)};
  // Must precede Apply, which asks Holds for the state and would otherwise report the key as up.
  held_.push_back(h);
  for (KeyCode k : h.gameKeys) Apply(k);
}

void BoundKeyboard::Release(KeyCode place) {
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i].place == place) {
      Held h = held_[i];
      // Erased before Apply so that Holds sees only the remaining presses: if two keys hold the
      // same game key, letting go of one leaves it down. The copy above keeps the list alive past
      // the erase.
      held_.erase(held_.begin() + static_cast<long>(i));
      for (KeyCode k : h.gameKeys) Apply(k);
      return;
    }
}

void BoundKeyboard::ReleaseAll() {
  auto held = std::move(held_);
  // A moved-from vector has no guaranteed content; it must be empty here so that each Apply below
  // reports up.
  held_.clear();
  for (const Held& h : held)
    for (KeyCode k : h.gameKeys) Apply(k);
}

bool BoundKeyboard::Holds(KeyCode gameKey) const {
  for (const Held& h : held_)
    if (std::find(h.gameKeys.begin(), h.gameKeys.end(), gameKey) != h.gameKeys.end()) return true;
  return false;
}

// The state is worked out from held_ rather than passed in, so callers update held_ first.
void BoundKeyboard::Apply(KeyCode gameKey) {
  if (apply)
    apply(gameKey, Holds(gameKey));
  else
    Input::SetKey(gameKey, Holds(gameKey));
}

}  // namespace kick
