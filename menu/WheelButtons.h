// WheelButton, WheelButtons: the tire slot buttons of the tire-upgrade
// selectors (plain records filled in the scene). WheelButton belongs to
// BikeSelection, WheelButtons to BikeModificationManager.
#pragma once

#include <functional>

#include "platform/Object.h"

namespace kick {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace kick

struct WheelButton {
  bool isUnlocked = false;
  kick::Handle<kick::Text> wheelPriceText;
  kick::Handle<kick::GameObject> lockImage;
  kick::Handle<kick::Image> wheelButton;  // the frame
  kick::Handle<kick::Image> centerIconImage;
};

struct WheelButtons {
  kick::Handle<kick::Button> button;
  kick::Handle<kick::Image> wheelBtnImage;
  kick::Handle<kick::Image> iconImg;
  kick::Handle<kick::GameObject> lockIcon;
  kick::Handle<kick::Text> tirePrice;
  std::function<void(int)> onButtonPressed;  // called with the tire index
};
