// BikeLookAtCamera: turns its object to face the camera (yaw only) while it
// is on screen and within `lookRange` of the camera.
#pragma once

#include "platform/Behaviour.h"

class BikeLookAtCamera : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> cameraTransform;
  float lookRange = 10;
  bool isVisible = false;

  void OnBecameVisible() override { isVisible = true; }
  void OnBecameInvisible() override { isVisible = false; }
  void Update() override;
  const kick::PropertyTable* Properties() const override;
};
