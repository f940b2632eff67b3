/*
 * Works out every enabled shot once a frame and puts the winning one on the real cameras. Virtual
 * cameras and brains enter two static lists when constructed and ask for the system that drives
 * them. After the late updates that system poses the animation, then updates the shots, then the
 * brains; the order matters because a brain copies the State its shot has just stored. The shot's
 * own transform gets the steady pose, while noise goes into the State alone.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"

namespace kick {

namespace {

// Holds raw pointers from construction to destruction, disabled cameras included, so users must
// check isActiveAndEnabled.
std::vector<VirtualCamera*>& Cameras() {
  static std::vector<VirtualCamera*> all;
  return all;
}
std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> all;
  return all;
}
uint64_t nextActivation = 1;

// When forward is vertical its ground projection vanishes, and the up axis, then horizontal,
// supplies the heading. The identity covers the case where neither gives a usable direction.
Quaternion YawOf(const Transform& t) {
  Vector3 f = Vector3::ProjectOnPlane(t.forward(), Vector3::Up());
  if (f.SqrMagnitude() < 1e-8f) f = Vector3::ProjectOnPlane(t.up(), Vector3::Up());
  if (f.SqrMagnitude() < 1e-8f) return Quaternion::Identity();
  return Quaternion::LookRotation(f.Normalized(), Vector3::Up());
}

}  // namespace

// --- VirtualCamera -------------------------------------------------------------

VirtualCamera::VirtualCamera() {
  Cameras().push_back(this);
  VirtualCameraSystem::Ensure();
}

VirtualCamera::~VirtualCamera() {
  auto& all = Cameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Cameras(); }

// The rising number lets the latest enabled camera win a tie in Priority. Snapping discards a
// damped position left from before the camera was disabled.
void VirtualCamera::OnEnable() {
  activation_ = nextActivation++;
  snap_ = true;
}

void VirtualCamera::UpdateShot(float deltaTime) {
  Transform& self = transform();
  // Damping resumes from shotPosition_, not the transform, which may hold a place shortened by an
  // obstacle. Without a Follow target the transform itself is the shot's position.
  Vector3 pos = snap_ || !Follow ? self.position() : shotPosition_;
  if (Transform* f = Follow.get()) {
    const Vector3 target = f->position();
    Vector3 want = target + YawOf(*f) * followOffset;
    if (m_BindingMode == BindingMode::SimpleFollowWithWorldUp && !snap_) {
      Vector3 away = Vector3::ProjectOnPlane(pos - target, Vector3::Up());
      float reach = Vector3::ProjectOnPlane(followOffset, Vector3::Up()).Magnitude();
      // With followOffset (0, 2.5, -6) the reach is 6. A shot standing (3, 4, 4) from the target
      // has the flat direction (0.6, 0, 0.8), so it wants (3.6, 2.5, 4.8). Directly above the
      // target there is no direction, and the heading-based place stands.
      if (away.SqrMagnitude() > 1e-6f) want = target + away.Normalized() * reach + Vector3{0, followOffset.y, 0};
    }
    // A time step of zero holds a damped shot where it is and clears its speed.
    if (snap_ || followDamping <= 0 || deltaTime <= 0) {
      if (snap_ || followDamping <= 0) pos = want;
      velocity_ = {};
    } else if (dampAroundTarget) {
      // The shot rides along with the target and is damped only in the
      // target's company: its offset from the target eases toward the wanted one.
      Vector3 around = pos - targetAt_;
      // If the target goes from x = 0 to 10 and the shot sits at its wanted offset of -6, the
      // offset has nothing to ease and the shot lands at 4 without lag. Here velocity_ is relative
      // to the target.
      around = Vector3::SmoothDamp(around, want - target, velocity_, followDamping, Mathf::Infinity, deltaTime);
      pos = target + around;
    } else {
      pos = Vector3::SmoothDamp(pos, want, velocity_, followDamping, Mathf::Infinity, deltaTime);
    }
    targetAt_ = target;
  }
  // Saved before the obstacle test, so a wall shortens the view without disturbing the damping of
  // later frames.
  shotPosition_ = pos;
  if (obstacleLayers.value != 0) {
    const Vector3 pivot = LookAt ? LookAt->position() + lookAtOffset : (Follow ? Follow->position() : pos);
    RaycastHit hit;
    if ((pos - pivot).SqrMagnitude() > 1e-6f &&
        Physics::Linecast(pivot, pos, hit, obstacleLayers, QueryTriggerInteraction::Ignore)) {
      const Vector3 back = (pivot - pos).Normalized();
      // Stops the margin from carrying the shot past the pivot: a hit at 3 with margin 0.4 leaves
      // it 2.6 away, a hit at 0.2 leaves it at the pivot.
      pos = hit.point + back * std::min(obstacleMargin, hit.distance);
    }
  }
  Quaternion rot = self.rotation();
  if (Transform* l = LookAt.get()) {
    Vector3 d = l->position() + lookAtOffset - pos;
    if (d.SqrMagnitude() > 1e-8f) rot = Quaternion::LookRotation(d.Normalized(), Vector3::Up());
  }
  snap_ = false;
  // Written before the noise is applied. With no LookAt, the next update starts from this
  // rotation, and a shaken one would add up frame after frame.
  self.SetPositionAndRotation(pos, rot);
  if (auto* noise = gameObject().GetComponent<VirtualCameraNoise>(); noise && noise->enabled()) {
    noise->Advance(deltaTime);
    rot = rot * noise->Offset();
  }
  state_ = {pos, rot, m_Lens.FieldOfView};
}

std::string VirtualCamera::Describe() const {
  return "priority=" + std::to_string(Priority) + " fov=" + FormatFixed(m_Lens.FieldOfView, 1) +
         " follow=" + (Follow ? Follow->gameObject().name() : std::string("-")) +
         " lookAt=" + (LookAt ? LookAt->gameObject().name() : std::string("-"));
}

// --- VirtualCameraNoise ----------------------------------------------------------

Quaternion VirtualCameraNoise::Offset() const {
  if (m_AmplitudeGain == 0) return Quaternion::Identity();
  float a = amplitude * m_AmplitudeGain;
  // Three channels from separate rows of the noise field, centred on 0.
  float pitch = (Mathf::PerlinNoise(time_, 0.5f) - 0.5f) * 2 * a;
  float yaw = (Mathf::PerlinNoise(time_, 7.25f) - 0.5f) * 2 * a;
  // Roll lacks the factor of 2, so it swings half as far: amplitude 1.5 at gain 1 gives about 1.5
  // degrees of pitch and yaw but 0.75 of roll.
  float roll = (Mathf::PerlinNoise(time_, 13.75f) - 0.5f) * a;
  return Quaternion::Euler(pitch, yaw, roll);
}

std::string VirtualCameraNoise::Describe() const {
  return "amplitude=" + FormatFixed(m_AmplitudeGain, 2) + " frequency=" + FormatFixed(m_FrequencyGain, 2);
}

// --- CameraBrain -----------------------------------------------------------------

CameraBrain::CameraBrain() {
  Brains().push_back(this);
  VirtualCameraSystem::Ensure();
}

CameraBrain::~CameraBrain() {
  auto& all = Brains();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<CameraBrain*>& CameraBrain::All() { return Brains(); }

void CameraBrain::UpdateBrain(float deltaTime) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::All()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->Priority > best->Priority ||
        (v->Priority == best->Priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  // With no enabled shot the camera stays as it is and live_ is kept, so the same shot returning
  // does not start a blend.
  if (!best) return;
  Transform& t = transform();
  Camera* cam = gameObject().GetComponent<Camera>();
  if (best != live_.get()) {
    // Blend from what the camera shows now, unless nothing was live before.
    from_ = {t.position(), t.rotation(), cam ? cam->fieldOfView : best->State().fieldOfView};
    // from_ was read from the transform, so a switch during a blend carries on from the
    // half-blended pose. With no live shot the time is 0, which is a cut.
    blendTime_ = live_ ? defaultBlend : 0;
    blendElapsed_ = 0;
    live_ = Handle<VirtualCamera>(best);
  }
  CameraState s = best->State();
  if (blendTime_ > 0) {
    blendElapsed_ += deltaTime;
    // The target State is read afresh each frame, so the blend ends on a moving shot. Half a
    // second into a 2 second blend is 0.25, eased to about 0.16.
    float k = Mathf::SmoothStep(0, 1, Mathf::Clamp01(blendElapsed_ / blendTime_));
    s.position = Vector3::Lerp(from_.position, s.position, k);
    s.rotation = Quaternion::Slerp(from_.rotation, s.rotation, k);
    s.fieldOfView = Mathf::Lerp(from_.fieldOfView, s.fieldOfView, k);
    if (k >= 1) blendTime_ = 0;
  }
  t.SetPositionAndRotation(s.position, s.rotation);
  if (cam) {
    cam->fieldOfView = s.fieldOfView;
    // The clip planes switch at once, even during a blend.
    cam->nearClipPlane = best->m_Lens.NearClipPlane;
    cam->farClipPlane = best->m_Lens.FarClipPlane;
  }
}

std::string CameraBrain::Describe() const {
  return std::string("live=") + (live_ ? live_->gameObject().name() : std::string("-")) + (IsBlending() ? " blending" : "");
}

// --- the system ------------------------------------------------------------------

VirtualCameraSystem* VirtualCameraSystem::Ensure() {
  // Without an engine the caller is still listed, but it is not updated until a later call creates
  // the system.
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetOrAddSystem<VirtualCameraSystem>() : nullptr;
}

void VirtualCameraSystem::AfterLateUpdate() {
  // Shots follow bones: pose them first if the animation has not run yet.
  if (auto* anim = AnimationSystem::Ensure()) anim->EvaluateNow();
  float dt = Time::deltaTime();
  // Iterates over a copy, so a camera registered during an update cannot invalidate the loop.
  auto cams = VirtualCamera::All();
  for (VirtualCamera* v : cams)
    if (v->isActiveAndEnabled()) v->UpdateShot(dt);
  auto brains = Brains();
  for (CameraBrain* b : brains)
    if (b->isActiveAndEnabled()) b->UpdateBrain(dt);
}

}  // namespace kick
