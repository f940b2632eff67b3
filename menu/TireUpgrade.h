// TireUpgrade: one tire option of a bike in the tire-upgrade selector (a
// plain record filled in the scene).
#pragma once

#include <string>

#include "platform/Object.h"

namespace kick {
class GameObject;
}  // namespace kick

struct TireUpgrade {
  kick::Handle<kick::GameObject> tire;
  bool isUnlock = false;
  std::string tireSprite;
  int price = 0;
};
