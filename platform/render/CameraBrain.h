// CameraBrain: put on a real Camera, it makes the camera show the live
// virtual camera with the highest Priority (ties: the one enabled last).
// When the live one changes the view blends over defaultBlend seconds from
// where it was. Runs after the animation, after all LateUpdates.
#pragma once

#include "platform/render/VirtualCamera.h"
#include "platform/Engine.h"

namespace kick {

class CameraBrain : public Behaviour {
 public:
  float defaultBlend = 0.5f;  // seconds

  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blendTime_ > 0 && blendElapsed_ < blendTime_; }
  // Picks the live shot and moves the camera (the system calls it each frame).
  void UpdateBrain(float deltaTime);

  CameraBrain();
  ~CameraBrain() override;
  static const std::vector<CameraBrain*>& All();
  std::string Describe() const override;

 private:
  Handle<VirtualCamera> live_;
  CameraState from_;
  float blendTime_ = 0;
  float blendElapsed_ = 0;
};

// The engine module that runs the virtual cameras and brains each frame.
class VirtualCameraSystem : public EngineSystem {
 public:
  static VirtualCameraSystem* Ensure();
  void AfterLateUpdate() override;
};

}  // namespace kick
