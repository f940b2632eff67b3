/*
 * Builds the affine map from an element's rest rectangle to the screen out of three of its current
 * corners.
 */
#include "platform/ui/RestToScreen.h"

#include <cmath>

#include "platform/ui/UiElement.h"

namespace kick {

RestToScreen::RestToScreen(const UiElement& e) : rest(e.RestRect()) {
  Vector2 k[4];
  e.GetScreenCorners(k);  // bottom-left, top-left, top-right, bottom-right
  origin = k[0];
  // A zero side gets a zero axis, which Flat() then reports.
  axisX = rest.width != 0 ? (k[3] - k[0]) / rest.width : Vector2{};
  axisY = rest.height != 0 ? (k[1] - k[0]) / rest.height : Vector2{};
}

bool RestToScreen::Flat() const { return std::fabs(axisX.x * axisY.y - axisX.y * axisY.x) < 1e-8f; }

}  // namespace kick
