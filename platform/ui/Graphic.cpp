/*
 * Fades a copy of the colour, so `color` itself stays unchanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace kick {

Color Graphic::DrawColor() const {
  Color c = color;
  c.a *= CanvasGroup::AlphaFor(gameObject());
  return c;
}

}  // namespace kick
