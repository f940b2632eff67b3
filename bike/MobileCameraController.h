// MobileCameraController: a camera orbiting its target, turned by one finger
// and zoomed by pinching two (while its drag panel reports a drag), turning
// on its own at 10 degrees a second once untouched for `rotationSmoothTime`.
// Something in `collisionMask` between the target and the camera pulls the
// camera in front of it.
//
// The one-finger turn follows each touch's horizontal movement times
// `dragSpeed` degrees per pixel.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Layers.h"
#include "platform/Quaternion.h"

class Custom_Drag;

class MobileCameraController : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> target;
  float distance = 7, minDistance = 4, maxDistance = 7;
  float zoomSpeed = 0.02f;  // units per pixel of pinch
  float dragSpeed = 0.08f;
  float rotationSmoothTime = 0.6f, zoomSmoothTime = 0.6f;
  kick::LayerMask collisionMask{0};
  kick::Vector3 currentRotation, targetRotation;  // Euler degrees (pitch, yaw)
  kick::Quaternion currentRotationQuaternion, targetRotationQuaternion;
  float targetDistance = 7;
  kick::Handle<Custom_Drag> Drag_panel;
  bool isTouching = false;
  float smoothTimer = 0;
  kick::Vector3 targetPosition;
  bool isTransitioning = false;

  void Start() override;
  void LateUpdate() override;
  void UpdateCameraTransition(float x, float y, float d);

  const kick::PropertyTable* Properties() const override;

 private:
  bool Dragging() const;
  kick::Routine Transition();
  float pinchDistance_ = 0;
  float zoomVelocity_ = 0;
};
