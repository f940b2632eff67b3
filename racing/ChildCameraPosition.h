// ChildCameraPosition: marks a camera mount inside a bike (a fixed view on
// the bike, or the rider's own eyes).
#pragma once

#include "platform/Behaviour.h"

enum class CameraMode { Chase = 0, Fixed = 1, FirstPerson = 2 };

class ChildCameraPosition : public kick::Behaviour {
 public:
  CameraMode mode = CameraMode::Fixed;
};
