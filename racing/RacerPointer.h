// RacerPointer: the minimap arrow over a racer, high above it and turned
// with its heading.
#pragma once

#include "platform/Behaviour.h"

class RacerPointer : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;
  float height = 25;
  float wantedHeight = 0;

  void Start() override;
  void Update() override;
};
