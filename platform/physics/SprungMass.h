// How a body's weight is shared between its wheels, so that at rest every
// spring sits at its target: the shares add up to one and balance about the
// centre of mass in the plane of the wheels (the body's local x-z plane).
// Two wheels (or wheels in a line) share by the lever rule along the line;
// three or more take the balancing split closest to an even one. A centre of
// mass outside the wheels puts the weight on the nearest side (no negative
// shares).
#pragma once

#include <vector>

#include "platform/Vector.h"

namespace kick {

// points and centerOfMass in the body's frame; shares gets one entry a point.
void SprungMassShares(const std::vector<Vector3>& points, Vector3 centerOfMass, std::vector<float>& shares);

}  // namespace kick
