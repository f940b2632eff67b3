// Brakezone: a trigger volume before a bend; AI riders inside it hold their
// speed at or below targetSpeed.
#pragma once

#include "platform/Behaviour.h"

class Brakezone : public kick::Behaviour {
 public:
  float targetSpeed = 50;
};
