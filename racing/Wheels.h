// Wheels: on each wheel collider of a race bike. It recognises the surface
// under the wheel from the scene's SurfaceManager, plays the looping skid
// sound and emits the surface's particles while the wheel skids.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/physics/WheelCollider.h"

class SurfaceManager;
class Skidmark;
namespace kick {
class AudioSource;
class ParticleSystem;
class PhysicsMaterial;
class Rigidbody;
}  // namespace kick

class Wheels : public kick::Behaviour {
 public:
  kick::Handle<SurfaceManager> surfaceManager;
  std::string currentTexture;
  std::string currentPhysicMaterial;
  kick::Handle<kick::WheelCollider> wheelCollider;
  kick::WheelHit wheelHit;
  kick::Handle<Skidmark> skidmarks;
  int lastSkid = -1;
  kick::Handle<kick::AudioSource> skidAudioSource;
  bool shouldEmit = false;
  kick::Handle<kick::ParticleSystem> particleToEmit;
  bool useSkidmarks = false;
  std::vector<std::string> wheelParticleChildren;
  // The surface under the wheel this frame ("" in the air or off every table).
  std::string surfaceName;
  bool offRoad = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void SetupWheelCollider(float mass, float spring, float damper);
  std::string Describe() const override;

 private:
  float skidVolume_ = 0;
  kick::Handle<kick::Rigidbody> body_;
};
