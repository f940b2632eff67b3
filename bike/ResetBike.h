// ResetBike: brings the current bike back, where it fell (un-ragdoll button)
// or at its start point (reset button, a paid revive, a bike switch).
#pragma once

#include "platform/Behaviour.h"

class BikeSwitcher;

namespace kick {
class Button;
}

class ResetBike : public kick::Behaviour {
 public:
  kick::Handle<BikeSwitcher> bikeSwitcher;
  kick::Handle<kick::Button> UnRagdollBikeButton;
  kick::Handle<kick::Button> resetBikeButton;

  void ResetCurrentBike();

 protected:
  void Start() override;
};
