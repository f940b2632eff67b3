// Billboard: keeps its object turned to face the camera that shows the scene
// (the main camera, else the first one drawing), so world text stays
// readable from any side. Runs after every LateUpdate has placed the cameras.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class Billboard : public Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace kick
