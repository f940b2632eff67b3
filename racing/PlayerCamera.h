// PlayerCamera: follows the player's bike as a chase camera, or from the
// fixed and first-person mounts on the bike, with looks to the sides and
// back and a field-of-view kick while nitro burns.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "racing/ChildCameraPosition.h"

namespace kick {
class Rigidbody;
class Camera;
}  // namespace kick

class PlayerCamera : public kick::Behaviour {
 public:
  CameraMode cameraMode = CameraMode::Chase;
  kick::Handle<kick::Transform> target;
  kick::Handle<kick::Rigidbody> rigid;
  float distance = 5;
  float height = 1.5f;
  float lookAtHeight = 0.5f;
  float heightDamping = 5;
  float rotationDamping = 2.5f;
  float distanceZoomSpeed = 5;
  float distanceMultiplier = 0.05f;
  bool distanceBasedOnVelocity = true;
  float currentDistance = 0, wantedRotationAngle = 0, wantedHeight = 0, currentRotationAngle = 45, currentHeight = 0;
  kick::Quaternion currentRotation;
  kick::Vector3 wantedPosition, velocityDir;
  bool lookLeft = false, lookRight = false, lookBack = false;
  float xSpeed = 100, ySpeed = 100;
  float yMinLimit = -20, yMaxLimit = 30;
  float xMinLimit = -60, xMaxLimit = 60;
  float x = 0, y = 0;
  bool allowOrbit = true, autoSnapRotation = true;
  float orbitX = 0, orbitY = 0;
  float autoSnapTimer = 0;
  std::vector<kick::Handle<kick::Transform>> fixedCamPosition;
  int index = -1;
  bool nitroEffect = false, isTransitioning = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void BlurFocus(bool status);
  void CycleCameraPositions();
  void SwitchCameras();

  // The race's player camera (the camera manager's, else the first live one).
  static PlayerCamera* Active();
  const kick::PropertyTable* Properties() const override;

 private:
  void FindTarget();
  void ReadInput();
  void Chase();
  void FirstPerson(kick::Transform& mount);
  kick::Routine FieldOfViewKick(float to);
  bool chaseInit_ = false;
};
