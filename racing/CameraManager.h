// CameraManager: switches between the starting-grid camera, the player
// camera and the cinematic replay camera, and carries the race's one audio
// listener onto whichever is showing. The minimap camera runs only while
// the race is on.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Camera;
class AudioListener;
}  // namespace kick

class CameraManager : public kick::Behaviour {
 public:
  static kick::Handle<CameraManager> instance;

  std::vector<kick::Handle<kick::Camera>> cameraList;
  kick::Handle<kick::AudioListener> audioListener;
  kick::Handle<kick::Camera> startingGridCamera, playerCamera, cinematicCamera, minimapCamera;

  void Awake() override;
  void Update() override;

  void ActivateStartingGridCamera();
  void ActivatePlayerCamera();
  void ActivateCinematicCamera();
  void SwicthBetweenReplayCameras();

  const kick::PropertyTable* Properties() const override;

 private:
  void Activate(kick::Camera* camera);
};
