#include "bike/RagdollActivator.h"

#include <algorithm>

#include "bike/CameraController.h"
#include "bike/RivoBikeController.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Engine.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

void RagdollActivator::Start() {
  bikeRigidbody = Handle<Rigidbody>(gameObject().GetComponent<Rigidbody>());
  if (auto* bike = bikeController.get()) bikeCollider = Handle<Collider>(bike->bikeReferences.collider.get());
  onRagdollActivated.AddListener([this] { setCameraTargetToRagdoll(); });
  onBikeReEnabled.AddListener([this] { resetCameratoBike(); });
}

// The knock per kilogram of bike: the contact's impulse over the mass. A fast
// bike can be stopped by the physics' sweep a step before the contact solver
// meets the surface, and then the reported impulse misses the blow; the speed
// at which the bike closed on the surface over its last steps is what that
// stop took, so the larger of the two counts.
float RagdollActivator::HitStrength(const Collision& collision, float mass) const {
  float perKilogram = mass > 0 ? collision.impulse.Magnitude() / mass : 0.0f;
  float closing = 0;
  for (const ContactPoint& c : collision.contacts) {
    closing = std::max(closing, Vector3::Dot(collision.relativeVelocity, c.normal));
    // Moving into a surface runs against its normal, hence the minus sign; a velocity leading away
    // comes out negative and loses to the starting 0.
    for (Vector3 v : recentVelocity_) closing = std::max(closing, Vector3::Dot(-v, c.normal));
  }
  // Impulse over mass is a change of speed, so the two can be compared: an impulse of 600 on 150
  // kg gives 4, a stored velocity of 12 straight into the wall gives 12, and 12 counts.
  return std::max(perKilogram, closing);
}

void RagdollActivator::FixedUpdate() {
  if (Rigidbody* rb = bikeRigidbody.get()) {
    recentVelocity_[1] = recentVelocity_[0];
    recentVelocity_[0] = rb->velocity();
  }
  // The height of the ground under the wheels, kept for a few steps after
  // they leave it.
  const RivoBikeController* bike = bikeController.get();
  if (bike && (bike->frontWheelIsGrounded || bike->rearWheelIsGrounded)) {
    float sum = 0;
    int n = 0;
    if (bike->frontWheelIsGrounded) sum += bike->frontWheelHit.point.y, ++n;
    if (bike->rearWheelIsGrounded) sum += bike->rearWheelHit.point.y, ++n;
    groundHeight_ = sum / float(n);
    stepsSinceGrounded_ = 0;
  } else if (stepsSinceGrounded_ <= kRecentSteps) {
    ++stepsSinceGrounded_;
  }
}

void RagdollActivator::OnCollisionEnter(const Collision& collision) {
  if (isRagdollActivated || collision.contactCount() == 0) return;
  RivoBikeController* bike = bikeController.get();
  Rigidbody* rb = bikeRigidbody.get();
  if (!bike || !rb) return;
  Transform* lean = bike->bikeReferences.LeanTransform.get();
  if (IgnoreBottomCollision && lean && IsLanding(collision, *lean)) return;
  if (rb->mass() > 0 && HitStrength(collision, rb->mass()) > impactThreshold) ActivateRagdoll();
}

// A landing is the underside meeting the ground the bike rides: a contact no
// higher than the body's centre, on a surface facing up like a road or a
// ramp, and, when the wheels were on the ground a moment ago, at the height
// of that ground. A crate or a barrier meets the same low part of the body
// well above the road the wheels stood on (its top edge can even face the
// body upward, and lift it off its wheels a step before the contact is
// heard); that is a knock like any wall, however low it is.
bool RagdollActivator::IsLanding(const Collision& collision, const Transform& lean) const {
  const ContactPoint c = collision.GetContact(0);
  Vector3 contact = lean.InverseTransformPoint(c.point);
  Vector3 centre = bikeCollider ? lean.InverseTransformPoint(bikeCollider->bounds().center)
                                : lean.InverseTransformPoint(transform().position());
  if (contact.y > centre.y) return false;
  if (Vector3::Angle(c.normal, lean.up()) > maxLandingSlope) return false;
  return stepsSinceGrounded_ > kRecentSteps || c.point.y - groundHeight_ <= landingClearance;
}

void RagdollActivator::ForceActivateRagdoll() {
  if (!isRagdollActivated) ActivateRagdoll();
}

void RagdollActivator::ActivateRagdoll() {
  if (auto* mode = FreeRoamingMode_Manager::instance) mode->BikeHit();
  isRagdollActivated = true;
  RivoBikeController* bike = bikeController.get();
  Transform* lean = bike ? bike->bikeReferences.LeanTransform.get() : nullptr;
  Vector3 at = lean ? lean->position() : transform().position();
  Quaternion rot = lean ? lean->rotation() : transform().rotation();
  GameObject* dummy = dummyBikePrefab ? Instantiate(dummyBikePrefab, at, rot) : nullptr;
  GameObject* rider = characterRagdollPrefab ? Instantiate(characterRagdollPrefab, at, rot) : nullptr;
  bikeRagdollInstance = Handle<GameObject>(dummy);
  characterRagdollInstance_ = Handle<GameObject>(rider);
  hipTransform = {};
  if (rider) {
    Animator* ragdoll = rider->GetComponentInChildren<Animator>(true);
    if (ragdoll && characterAnimator) PoseRagdollFrom(*characterAnimator, *ragdoll);
    if (ragdoll) hipTransform = Handle<Transform>(ragdoll->GetBoneTransform(HumanBodyBones::Hips));
    if (characterAnimator) DressLike(characterAnimator->gameObject(), *rider);
  }
  // By the time the contact is reported the physics has already stopped the
  // bike against what it hit; the rider flies on with the speed the bike had
  // coming in, the fastest of now and the steps before the impact.
  Vector3 v = bikeRigidbody ? bikeRigidbody->velocity() : Vector3{};
  for (Vector3 before : recentVelocity_)
    if (before.SqrMagnitude() > v.SqrMagnitude()) v = before;
  Vector3 w = bikeRigidbody ? bikeRigidbody->angularVelocity() : Vector3{};
  if (dummy) SetBodiesVelocity(*dummy, v, w);
  if (rider) SetBodiesVelocity(*rider, v, w);
  recentVelocity_ = {};
  gameObject().SetActive(false);
  onRagdollActivated.Invoke();
}

// One ragdoll template serves every rider: it takes the colours of the live
// rider's parts (matched by name) so the rider thrown is the rider who rode.
void RagdollActivator::DressLike(const GameObject& live, GameObject& ragdoll) {
  auto liveParts = live.GetComponentsInChildren<MeshRenderer>(true);
  for (MeshRenderer* part : ragdoll.GetComponentsInChildren<MeshRenderer>(true))
    for (MeshRenderer* from : liveParts)
      if (from->gameObject().name() == part->gameObject().name()) {
        // The first live part with the same name wins; a ragdoll part without a match keeps its
        // template colour.
        part->color = from->color;
        break;
      }
}

void RagdollActivator::ReEnableBike() {
  if (!isRagdollActivated) return;
  Destroy(bikeRagdollInstance);
  Destroy(characterRagdollInstance_);
  bikeRagdollInstance = {};
  characterRagdollInstance_ = {};
  gameObject().SetActive(true);
  if (auto* bike = bikeController.get()) {
    bike->canAccelerate = true;
    if (auto* engine = bike->bikeAudio.engineSound.get()) engine->pitch = bike->bikeAudio.minPitch;
    if (auto* lean = bike->bikeReferences.LeanTransform.get()) lean->localRotation(Quaternion::Identity());
  }
  if (auto* rb = bikeRigidbody.get()) {
    rb->velocity(Vector3::Zero());
    rb->angularVelocity(Vector3::Zero());
  }
  recentVelocity_ = {};
  stepsSinceGrounded_ = kRecentSteps + 1;
  isRagdollActivated = false;
  onBikeReEnabled.Invoke();
}

void RagdollActivator::ResetBike() {
  if (isRagdollActivated) ReEnableBike();
}

void RagdollActivator::setCameraTargetToRagdoll() {
  if (auto* cam = cameraController.get(); cam && hipTransform) cam->SetCameratarget(hipTransform.get(), hipTransform.get());
}

void RagdollActivator::resetCameratoBike() {
  if (auto* cam = cameraController.get()) cam->resetCameratarget();
}

const kick::PropertyTable* RagdollActivator::Properties() const {
  using F = kick::Fields<RagdollActivator>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<RagdollActivator>({
      F::Field("active", &RagdollActivator::isRagdollActivated),
      F::Show("ragdoll", [](const RagdollActivator& c) { return c.characterRagdollInstance_ ? c.characterRagdollInstance_->name() : std::string("-"); }),
  });
  return &table;
}
