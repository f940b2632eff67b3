// Graphic: a UI element that draws something, tinted by its colour. A
// disabled graphic is neither drawn nor hit.
#pragma once

#include "platform/Color.h"
#include "platform/ui/UiElement.h"

namespace kick {

class Graphic : public UiElement {
 public:
  Color color = Color::White();

  // The colour as drawn: its own times the alpha of the canvas groups above
  // it and of the panels above it that are still fading in (Appear).
  Color DrawColor() const;

 protected:
  Graphic() = default;
};

}  // namespace kick
