// Ray: an origin and a unit direction (cameras make them from screen points).
#pragma once

#include "platform/Vector.h"

namespace kick {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace kick
