// BikeSwitcher: owns free ride's arcade bikes and keeps exactly one of them,
// with its camera rig, active; the next and previous buttons cycle them.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class RivoBikeController;

namespace kick {
class Button;
}

class BikeSwitcher : public kick::Behaviour {
 public:
  std::vector<kick::Handle<RivoBikeController>> bikes;
  kick::Handle<kick::Button> nextBikeButton;
  kick::Handle<kick::Button> previousBikeButton;
  int currentBikeIndex = 0;
  kick::Handle<RivoBikeController> CurrentBike;

  void SwitchToNextBike();
  void SwitchToPreviousBike();
  RivoBikeController* GetCurrentBike() const;
  void EnableBike(int index);
  void DisableBike(int index);
  const kick::PropertyTable* Properties() const override;

 protected:
  void Awake() override;
};
