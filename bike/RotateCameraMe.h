// RotateCameraMe: a camera orbiting its target about the vertical axis,
// turned by the mouse while its primary button (or a touch) is held and
// turning on its own otherwise.
#pragma once

#include "platform/Behaviour.h"

class RotateCameraMe : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> target;
  float rotationSpeed = 100;
  float autoRotationSpeed = 20;  // degrees per second
  bool isAutoRotating = true;

  void Update() override;
  void StartAutoRotate() { isAutoRotating = true; }
  void StopAutoRotate() { isAutoRotating = false; }
  const kick::PropertyTable* Properties() const override;
};
