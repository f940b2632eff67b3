// RestToScreen: the map from a point of an element's rest rectangle (canvas
// units) to where it is on the screen now, through whatever the transforms
// above it do (move, scale, turn). A front end lays pieces out in the rest
// box (a sprite's slices, a label's glyphs) and carries them over with it,
// so they grow, shrink and turn with the element.
#pragma once

#include "platform/ui/Rect.h"

namespace kick {

class UiElement;

struct RestToScreen {
  Vector2 origin, axisX, axisY;  // screen pixels per rest unit along each axis
  Rect rest;

  explicit RestToScreen(const UiElement& element);
  Vector2 operator()(Vector2 p) const { return origin + axisX * (p.x - rest.x) + axisY * (p.y - rest.y); }
  // Scaled to nothing (or to a line): nothing of it can be seen.
  bool Flat() const;
};

}  // namespace kick
