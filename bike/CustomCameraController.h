// CustomCameraController: a showcase camera orbiting its target about the
// vertical axis. It turns on its own until the player drags (fed by a
// TouchInputHandler), keeps turning with the drag's inertia after it ends,
// and resumes turning on its own `autoResumeDelay` seconds later. The mouse
// wheel brings it nearer or farther within `minDistance` to `maxDistance`.
#pragma once

#include "platform/Behaviour.h"

class CustomCameraController : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> target;
  float distanceFromTarget = 5;
  float height = 1.2f;  // the camera's height above the target
  float autoRotationSpeed = 20;  // degrees per second
  float dragSensitivity = 0.2f;  // degrees per pixel
  float autoResumeDelay = 2;
  float inertiaDecay = 5;
  float dragSmoothTime = 0.05f;
  float maxDragSpeed = 50;  // pixels per event
  bool isAutoRotating = true;
  float minDistance = 3, maxDistance = 8, zoomStep = 0.5f;  // wheel zoom (desktop)

  float currentYAngle = 0, targetYAngle = 0;
  bool hasFirstTouchHappened = false;
  float dragVelocity = 0, smoothedDrag = 0;

  void Start() override;
  void Update() override;

  void OnScreenTouched();
  void OnBeginDrag();
  void OnDrag(float deltaX);
  void OnEndDrag();

  const kick::PropertyTable* Properties() const override;

 private:
  float smoothVelocity_ = 0;
  void Place();
};
