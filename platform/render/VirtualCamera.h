// VirtualCamera: a camera shot that does not draw by itself. It places
// itself behind its Follow target (followOffset in the target's heading
// frame: x right, y up, z forward, turned with the target's yaw only, so a
// rolling or tumbling target does not roll the view), damped by
// followDamping seconds, and looks at its LookAt target (lookAtOffset above
// it). Its lens gives the field of view. A VirtualCameraNoise on the same
// object shakes the view. The CameraBrain on a real camera copies the live
// virtual camera with the highest Priority; see docs/architecture.md.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Layers.h"
#include "platform/Quaternion.h"

namespace kick {

struct LensSettings {
  float FieldOfView = 60;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 3000;
};

// What a virtual camera shows this frame.
struct CameraState {
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  float fieldOfView = 60;
};

// How followOffset is read. LockToTargetWithWorldUp: in the target's heading
// frame (the view swings round with the target). SimpleFollowWithWorldUp: the
// shot keeps the side it is on and only holds the distance and height, so a
// tumbling target (a thrown rider) does not whip the view round.
enum class BindingMode { LockToTargetWithWorldUp, SimpleFollowWithWorldUp };

class VirtualCamera : public Behaviour {
 public:
  int Priority = 10;
  BindingMode m_BindingMode = BindingMode::LockToTargetWithWorldUp;
  Handle<Transform> Follow;
  Handle<Transform> LookAt;
  LensSettings m_Lens;
  Vector3 followOffset{0, 2.5f, -6};
  float followDamping = 0.15f;  // seconds; 0 follows at once
  // Damp only how the shot moves around its target (a turn swinging it
  // round, a bump), not the target's own travel: a shot damped in the world
  // trails a fast target by followDamping times its speed.
  bool dampAroundTarget = false;
  Vector3 lookAtOffset{0, 1, 0};
  // Keeps the shot on the look-at point's side of whatever stands between
  // them (a wall behind the bike): the shot comes forward to obstacleMargin
  // short of it. Colliders on these layers (none by default); triggers never.
  LayerMask obstacleLayers = LayerMask::Nothing();
  float obstacleMargin = 0.4f;

  // Moves the shot for this frame (VirtualCameraSystem calls it once per frame).
  void UpdateShot(float deltaTime);
  CameraState State() const { return state_; }
  // Forget the damping: the next update places the shot exactly.
  void OnTargetObjectWarped() { snap_ = true; }
  uint64_t activationOrder() const { return activation_; }

  VirtualCamera();
  ~VirtualCamera() override;
  static const std::vector<VirtualCamera*>& All();
  std::string Describe() const override;

 protected:
  void OnEnable() override;

 private:
  CameraState state_;
  Vector3 velocity_;
  Vector3 shotPosition_;  // the damped place, before any obstacle brings it forward
  Vector3 targetAt_;      // where the follow target was at the last update
  bool snap_ = true;
  uint64_t activation_ = 0;
};

// Smooth noise on a virtual camera's view: rotation offsets of up to
// amplitude·m_AmplitudeGain degrees changing at frequency·m_FrequencyGain
// cycles per second. Gains of 0 (the default) leave the view still.
class VirtualCameraNoise : public Behaviour {
 public:
  float m_AmplitudeGain = 0;
  float m_FrequencyGain = 0;
  float amplitude = 1.5f;  // degrees at gain 1
  float frequency = 1.0f;  // cycles per second at gain 1

  // The rotation to apply after the shot's own, for the noise time `t`.
  Quaternion Offset() const;
  // Advances the noise clock (scaled time, so a paused game holds still).
  void Advance(float deltaTime) { time_ += deltaTime * m_FrequencyGain * frequency; }
  std::string Describe() const override;

 private:
  float time_ = 0;
};

}  // namespace kick
