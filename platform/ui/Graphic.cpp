/*
 * Computes a graphic's faded tint afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Appear.h"
#include "platform/ui/CanvasGroup.h"

namespace kick {

Color Graphic::DrawColor() const {
  // A copy, so repeated draws never compound the fade in `color`.
  Color c = color;
  c.a *= CanvasGroup::AlphaFor(gameObject()) * Appear::AlphaFor(gameObject());
  return c;
}

}  // namespace kick
