// GameKeys: the game's bindable actions, the keys its code polls for them and
// the keys they start on, per mode ("Race", "FreeRide" and "Menu", which is in
// use everywhere). The riding keys go by their place on the keyboard. Also
// the pad's fixed layout, for the controls help.
#pragma once

#include <string>
#include <vector>

namespace gamekeys {

// Defines every action (on its default) and reads the player's stored bindings.
void Define();

// The modes as the controls help lists them: mode name and its title.
struct Mode {
  const char* name;
  const char* title;
};
const std::vector<Mode>& Modes();

// One line of the pad's layout: the button and what it does.
struct PadLine {
  const char* button;
  const char* does;
};
const std::vector<PadLine>& PadLayout(const std::string& mode);

}  // namespace gamekeys
