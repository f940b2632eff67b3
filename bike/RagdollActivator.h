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
  // Steepest ground, in degrees, that a low contact may face and still count
  // as a landing; the wheel rays ride nothing steeper.
  float maxLandingSlope = 50;
  // How far above the ground under the wheels a low contact may be and still
  // be the body bottoming out on that ground (the body clears it by 0.78 m).
  float landingClearance = 0.25f;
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
  bool IsLanding(const kick::Collision& collision, const kick::Transform& lean) const;
  static void DressLike(const kick::GameObject& live, kick::GameObject& ragdoll);
  kick::Handle<kick::GameObject> characterRagdollInstance_;
  std::array<kick::Vector3, 2> recentVelocity_{};
  static constexpr int kRecentSteps = 10;  // a fifth of a second
  float groundHeight_ = 0;                 // world height of the ground the wheels last stood on
  int stepsSinceGrounded_ = kRecentSteps + 1;  // before this fixed step and the one before
};
