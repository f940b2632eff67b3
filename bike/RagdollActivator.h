// RagdollActivator: ends the ride on a hard knock. It hides the live bike and
// drops in its place a physical dummy bike and a ragdoll rider, posed like the
// live rider and moving with the bike; the camera follows the ragdoll's hips
// and free ride is told so it can offer a revive. ReEnableBike brings the bike
// back where it fell.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Templates.h"

class CameraController;
class RivoBikeController;

namespace kick {
class Animator;
class Collider;
class Rigidbody;
}  // namespace kick

class RagdollActivator : public kick::Behaviour {
 public:
  kick::Handle<RivoBikeController> bikeController;
  kick::Handle<CameraController> cameraController;
  kick::Template dummyBikePrefab;
  kick::Template characterRagdollPrefab;
  kick::Handle<kick::Animator> characterAnimator;
  float impactThreshold = 10;  // impulse per kilogram of bike
  bool IgnoreBottomCollision = true;
  kick::Event<> onRagdollActivated;
  kick::Event<> onBikeReEnabled;
  kick::Handle<kick::Rigidbody> bikeRigidbody;
  kick::Handle<kick::Collider> bikeCollider;
  bool isRagdollActivated = false;
  kick::Handle<kick::GameObject> bikeRagdollInstance;
  kick::Handle<kick::Transform> hipTransform;

  kick::GameObject* characterRagdollInstance() const { return characterRagdollInstance_.get(); }

  void ForceActivateRagdoll();
  void ReEnableBike();
  void ResetBike();
  void setCameraTargetToRagdoll();
  void resetCameratoBike();

  const kick::PropertyTable* Properties() const override;
  float HitStrength(const kick::Collision& collision, float mass) const;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const kick::Collision& collision) override;

 private:
  void ActivateRagdoll();
  static void DressLike(const kick::GameObject& live, kick::GameObject& ragdoll);
  kick::Handle<kick::GameObject> characterRagdollInstance_;
  std::array<kick::Vector3, 2> recentVelocity_{};  // before this fixed step and the one before
};
