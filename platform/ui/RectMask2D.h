// RectMask2D: clips everything below its object to the object's rectangle
// (the UI element on the same object, as it sits on the screen now). Parts
// outside are neither drawn nor hit; a child half inside is drawn cut at the
// edge and answers taps only on its visible half. Masks inside masks clip
// to the overlap of both. A disabled mask clips nothing.
//
// The clip is the screen-aligned bounds of the masking element: a turned
// viewport clips to the box around it.
#pragma once

#include "platform/Behaviour.h"

namespace kick {

class RectMask2D : public Behaviour {
 public:
  std::string Describe() const override;
};

}  // namespace kick
