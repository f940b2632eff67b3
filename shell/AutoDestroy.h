// AutoDestroy: destroys its object `Delay` seconds of game time after it is
// enabled (pick-up bursts, spawned decorations).
#pragma once

#include "platform/Behaviour.h"

class AutoDestroy : public kick::Behaviour {
 public:
  float Delay = 3;

 protected:
  void OnEnable() override;

 private:
  kick::Routine DestroyLater();
};
