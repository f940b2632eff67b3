// Boundry: a screen rectangle the on-screen controls may not overlap while
// the player lays them out.
#pragma once

#include "platform/Behaviour.h"

class Boundry : public kick::Behaviour {
 public:
  static Boundry* instance;

  ~Boundry() override;
  void Awake() override;
};
