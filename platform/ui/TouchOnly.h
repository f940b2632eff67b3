// TouchOnly: an on-screen control for fingers and the mouse (steering, GO,
// brake). While the player is on the keys or a gamepad it fades out, as it
// would only hide the game; a touch or a click brings it back. It still
// takes a touch while faded, so a finger landing on it works at once.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class CanvasGroup;

class TouchOnly : public Behaviour {
 public:
  void Awake() override;
  void LateUpdate() override;
  std::string Describe() const override;

 private:
  Handle<CanvasGroup> group_;
  bool hidden_ = false;
};

}  // namespace kick
