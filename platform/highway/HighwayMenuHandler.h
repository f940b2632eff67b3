// HighwayMenuHandler: the highway traffic-racing package's menu side, as far
// as the main menu uses it: the menu hands it the chosen variant (game mode)
// and environment, and the highway scene reads them back. The values last
// for the process, across scene loads. Until the package lands this keeps
// only those two choices.
//
// The garage side: the buy, select and buy-tire controls and the bike
// respawn that a tire-upgrade selector drives. Absent (null) until a menu
// registers them; callers test for null.
#pragma once

#include <functional>
#include <string>

#include "platform/Object.h"

namespace kick {
class GameObject;
}  // namespace kick

namespace kick::HighwayMenuHandler {

struct GarageControls {
  Handle<GameObject> selectButton, buyButton, buyTireButton;
  std::string buyPrice;                // the price shown on the buy button
  std::function<void()> buyTireAction;  // what the buy button does for a tire
  std::function<void()> respawnBike;    // brings the shown bike back with its new parts
};

// The live controls, or null. The caller keeps them alive while registered.
void SetGarageControls(GarageControls* controls);
GarageControls* Garage();

void SetSelectedGameMode(int mode);
int SelectedGameMode();  // 0 until set

void SetSelectedEnvironment(int environment);
int SelectedEnvironment();  // 0 until set

}  // namespace kick::HighwayMenuHandler
