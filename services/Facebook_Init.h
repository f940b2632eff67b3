// Facebook_Init: initialises and activates the social SDK eight seconds into the run.
#pragma once

#include "platform/Behaviour.h"

class Facebook_Init : public kick::Behaviour {
 public:
  int lowMemoryThreshold = 2048;  // MB
  int systemMemory = 0;

  void Start() override;

 private:
  kick::Routine InitSequence();
};
