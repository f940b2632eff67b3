// KeyBindings: the player's keys for the game's named actions. The game
// defines its actions (a name, what the player reads, the key its code polls,
// the key it starts on, the modes it is used in); the player may move any
// action onto another key. The game's code keeps polling its own keys: the
// front ends feed every key press through Translate, which turns the key the
// player pressed into the game keys bound to it, so a rebinding needs no
// change anywhere in the game.
//
// Two actions used in a shared mode can never hold the same key; the "Menu"
// mode's actions are in use in every mode (the pause panels), and two actions
// that press the same game key may share a key. Keys the front end keeps
// for itself (full screen, screenshot) are reserved and cannot be bound.
// Bindings are kept in the settings store as "KeyBinding.NAME" = key name;
// a stored value that is not a key, is reserved or clashes is replaced by the
// default with a warning, so a damaged store never leaves an action unbound.
//
// Riding actions go by the key's place on the keyboard (the key where W sits
// on a US keyboard is the throttle on every layout, and is stored as "W");
// the others by the name printed on the key. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace kick {

struct KeyAction {
  std::string name;                // stored as "KeyBinding." + name
  std::string label;               // what the player reads
  KeyCode gameKey = KeyCode::None;  // the key the game's code polls for it
  KeyCode defaultKey = KeyCode::None;
  std::vector<std::string> modes;  // where it is used ("Race", "FreeRide", "Menu"...)
  bool byPlace = false;            // goes by the key's place on the keyboard
};

// A key the player pressed: its place on the keyboard (named as on a US
// keyboard) and the name printed on it. Headless both are the same key.
struct PressedKey {
  KeyCode place = KeyCode::None;
  KeyCode name = KeyCode::None;
};

class KeyBindings {
 public:
  static constexpr const char* kPrefix = "KeyBinding.";

  // Adds the action, or replaces the one of the same name; it starts on its default.
  static void Define(const KeyAction& action);
  static void Clear();  // every action, the reserved keys, the mode and any capture (tests)
  static const std::vector<KeyAction>& Actions();
  static const KeyAction* Find(std::string_view action);
  static KeyCode Bound(std::string_view action);  // None for an unknown action
  // The actions of one mode, in the order they were defined.
  static std::vector<const KeyAction*> InMode(std::string_view mode);

  static void SetReserved(std::vector<KeyCode> keys);
  static bool IsReserved(KeyCode key);

  // The action (other than `action`) that shares a mode with it and holds
  // `key`, "reserved" for a reserved key, "" when the key is free for it.
  static std::string ConflictFor(std::string_view action, KeyCode key);
  // Moves `action` onto `key` and stores it, unless ConflictFor names
  // something: then nothing changes and that name is returned. "" on success;
  // "unknown" for an action that is not defined, "not a key" for None, the
  // mouse or a pad button.
  static std::string Bind(std::string_view action, KeyCode key);
  // Every action back on its default; the stored bindings are removed.
  static void ResetToDefaults();
  // Reads the stored bindings (after the actions are defined). Bad values
  // fall back to the default, each with a warning naming the key.
  static void Load();

  // The mode being played ("" = every mode): only its actions and those of
  // "Menu" turn pressed keys into game keys.
  static void SetMode(std::string mode);
  static const std::string& mode();

  // The game keys a press of `key` holds. A key bound to actions gives their
  // game keys; any other key gives itself, unless it is a game key of an
  // action in use (that action now sits elsewhere): then nothing.
  static std::vector<KeyCode> Translate(PressedKey key);

  // What the player reads for a key: the desktop names it as the keyboard's
  // layout does (a riding key by its place); without a namer a plain name
  // ("Left Shift", "Up", "Enter", "1").
  static void SetKeyNamer(std::function<std::string(KeyCode key, bool byPlace)> namer);
  static std::string KeyLabel(KeyCode key, bool byPlace = false);
  static std::string BoundLabel(std::string_view action);  // "" for an unknown action

  // The next key pressed is taken for the options screen instead of the game.
  static void BeginCapture();
  static void CancelCapture();
  static bool capturing();
  // The front ends hand a press here while capturing.
  static void Capture(PressedKey key);
  static std::optional<PressedKey> TakeCaptured();
  // The key to bind from a captured press: the place for a riding action, the name otherwise.
  static KeyCode KeyFor(std::string_view action, PressedKey key);
};

// The keyboard as the game sees it through the bindings: which game keys
// the pressed keys hold. A release lets go of what its press held, even if
// the bindings changed in between, so no key stays held.
class BoundKeyboard {
 public:
  // Feeds Input: the game keys the press holds go down. While the bindings
  // are capturing, the press goes to the capture and nothing goes down.
  void Press(PressedKey key);
  void Release(KeyCode place);
  void ReleaseAll();
  bool Holds(KeyCode gameKey) const;
  // How the front end sets a game key (it may merge a pad's keys); Input::SetKey by default.
  std::function<void(KeyCode gameKey, bool down)> apply;

 private:
  void Apply(KeyCode gameKey);
  struct Held {
    KeyCode place;
    std::vector<KeyCode> gameKeys;
  };
  std::vector<Held> held_;
};

}  // namespace kick
