// CameraController: the riding camera rig of an arcade bike. It drives a set
// of virtual cameras (one active at a time; the camera brain shows it),
// cycles between them on C or the camera button, widens the field of view
// with speed and shakes the view above a speed threshold. The crash ragdoll
// retargets every camera onto the rider's hips and back.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Input.h"

class RivoBikeController;
class UiButton_Rivo;

namespace kick {
class VirtualCamera;
class VirtualCameraNoise;
}  // namespace kick

class CameraController : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::VirtualCamera>> cameras;
  kick::Handle<RivoBikeController> bikeController;
  float speedThresholdForShake = 50;
  float shakeAmplitude = 1.2f;
  float shakeFrequency = 2;
  kick::KeyCode switchCameraKey = kick::KeyCode::C;
  kick::Handle<UiButton_Rivo> switchCameraButton;
  float minFOV = 60;
  float maxFOV = 80;
  float FOV_smoother = 5;
  float smoothFOV = 60;
  std::vector<kick::Handle<kick::VirtualCameraNoise>> cameraNoise;
  int currentCameraIndex = 0;
  bool isShaking = false;
  std::vector<kick::Handle<kick::Transform>> initialCameraFollowTargets;
  std::vector<kick::Handle<kick::Transform>> initialCameraLookAtTargets;

  void SwitchCamera();
  void SetCameratarget(kick::Transform* followTarget, kick::Transform* lookAtTarget);
  void resetCameratarget();
  const kick::PropertyTable* Properties() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StopShake();
  bool buttonWasDown_ = false;
};
