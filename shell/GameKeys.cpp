/*
 * Registers the keyboard actions, the reserved keys and the stored bindings, in that order, and
 * serves fixed text tables for the controls help. The tables are function-local statics, so the
 * references handed out stay valid for the rest of the run. The pad tables are display text and
 * bind nothing here.
 */
#include "shell/GameKeys.h"

#include "platform/KeyBindings.h"

using kick::KeyAction;
using kick::KeyBindings;
using kick::KeyCode;

namespace gamekeys {

void Define() {
  using K = KeyCode;
  // These lists say in which modes an action applies. Two actions can share a key when their modes
  // differ: C is Camera in FreeRide and LookBack in Race.
  const std::vector<std::string> ride = {"Race", "FreeRide"}, race = {"Race"}, free = {"FreeRide"}, menu = {"Menu"};
  // The last field is true on every riding action and false on every menu action.
  const KeyAction actions[] = {
      {"Throttle", "Throttle", K::W, K::W, ride, true},
      {"Brake", "Brake / reverse", K::S, K::S, ride, true},
      {"SteerLeft", "Steer left", K::A, K::A, ride, true},
      {"SteerRight", "Steer right", K::D, K::D, ride, true},
      {"Boost", "Nitro / wheelie", K::LeftShift, K::LeftShift, ride, true},
      {"HandBrake", "Hand brake (free ride)", K::Space, K::Space, free, true},
      {"Camera", "Camera (free ride)", K::C, K::C, free, true},
      {"Respawn", "Back on the track (race)", K::Return, K::Return, race, true},
      {"RaceCamera", "Camera (race)", K::V, K::V, race, true},
      {"LookLeft", "Look left (race)", K::Q, K::Q, race, true},
      {"LookRight", "Look right (race)", K::E, K::E, race, true},
      {"LookBack", "Look back (race)", K::C, K::C, race, true},
      {"MenuUp", "Menu up", K::UpArrow, K::UpArrow, menu, false},
      {"MenuDown", "Menu down", K::DownArrow, K::DownArrow, menu, false},
      {"MenuLeft", "Menu left / less", K::LeftArrow, K::LeftArrow, menu, false},
      {"MenuRight", "Menu right / more", K::RightArrow, K::RightArrow, menu, false},
      {"Confirm", "Confirm", K::Return, K::Return, menu, false},
      {"Back", "Back / pause", K::Escape, K::Escape, menu, false},
  };
  for (const auto& a : actions) KeyBindings::Define(a);
  // The desktop keeps these for itself: full screen, screenshot, debug overlay.
  KeyBindings::SetReserved({K::F11, K::F12, K::F3});
  // Comes after the definitions, so the stored bindings are read over defaults that are already in
  // place.
  KeyBindings::Load();
}

const std::vector<Mode>& Modes() {
  // The names are the same strings Define and PadLayout use, so a renamed mode has to change in
  // all three.
  static const std::vector<Mode> modes = {{"Race", "Race"}, {"FreeRide", "Free ride"}, {"Menu", "Menus"}};
  return modes;
}

const std::vector<PadLine>& PadLayout(const std::string& mode) {
  static const std::vector<PadLine> race = {{"RT", "Throttle"},       {"LT", "Brake / reverse"},
                                            {"Left stick", "Steer"}, {"A", "Nitro"},
                                            {"Y", "Back on the track"}, {"Start", "Pause"}};
  static const std::vector<PadLine> free = {{"RT", "Throttle"},  {"LT", "Brake / reverse"}, {"Left stick", "Steer"},
                                            {"A", "Hand brake"}, {"X", "Wheelie"},         {"Start", "Pause"}};
  static const std::vector<PadLine> menu = {{"D-pad / left stick", "Move"}, {"A", "Confirm"}, {"B", "Back"},
                                            {"Start", "Pause / resume"}};
  if (mode == "Race") return race;
  if (mode == "FreeRide") return free;
  // Any name other than the two riding modes, an unknown one included, gets the menu layout.
  return menu;
}

}  // namespace gamekeys
