/*
 * Runs a rig of virtual cameras of which the one at currentCameraIndex is meant to be active.
 * Awake detaches the rig from its parent, and Start records each camera's noise component and
 * original targets in lists that share the cameras' indexes. Update then handles the switch
 * request before shake and field of view, so both already apply to the newly chosen camera.
 * Retargeting for a crash changes all the cameras, and the reset reads the lists made in Start.
 */
#include "bike/CameraController.h"

#include "bike/RivoBikeController.h"
#include "bike/UiButton_Rivo.h"
#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/render/VirtualCamera.h"

using namespace kick;

namespace {
// Strips the tag only from the front of the name; elsewhere in the name it is left alone.
std::string WithoutRivoTag(const std::string& name) {
  const std::string prefix = "RivoTag";
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}
}  // namespace

void CameraController::Awake() {
  // The rig rides on its own, so the bike's lean and pitch never reach the view.
  transform().SetParent(nullptr, true);
  if (auto* bike = bikeController.get()) gameObject().name("CameraController_" + WithoutRivoTag(bike->gameObject().name()));
  smoothFOV = 60;
}

void CameraController::Start() {
  cameraNoise.clear();
  initialCameraFollowTargets.clear();
  initialCameraLookAtTargets.clear();
  for (size_t i = 0; i < cameras.size(); ++i) {
    VirtualCamera* c = cameras[i].get();
    if (!c) {
      // An empty camera slot still adds an entry to all three lists. Skipping it would shift the
      // later entries, and a camera would get another one's noise or targets.
      cameraNoise.emplace_back();
      initialCameraFollowTargets.emplace_back();
      initialCameraLookAtTargets.emplace_back();
      continue;
    }
    c->gameObject().SetActive(int(i) == currentCameraIndex);
    // May hold null when the camera has no noise component, so users of the list check the entry
    // first.
    cameraNoise.push_back(Handle<VirtualCameraNoise>(c->gameObject().GetComponent<VirtualCameraNoise>()));
    initialCameraFollowTargets.push_back(c->Follow);
    initialCameraLookAtTargets.push_back(c->LookAt);
  }
}

void CameraController::Update() {
  // One press, one view: the button counts when it goes down, as the key does.
  const bool buttonDown = switchCameraButton && switchCameraButton->isPressed;
  // True only on the frame the button goes from up to down. Without the remembered state, holding
  // it would change the view every frame.
  const bool buttonPressed = buttonDown && !buttonWasDown_;
  buttonWasDown_ = buttonDown;
  if (Input::GetKeyDown(switchCameraKey) || buttonPressed) SwitchCamera();

  RivoBikeController* bike = bikeController.get();
  float speed = bike ? bike->localBikeVelocity().Magnitude() : 0.0f;
  float maxSpeed = bike ? bike->bikeSettings.maxSpeed : 0.0f;
  bool bikeActive = bike && bike->gameObject().activeInHierarchy();
  if (speed > speedThresholdForShake && bikeActive) {
    isShaking = true;
    float span = maxSpeed - speedThresholdForShake;
    // Shake grows from 0 at the threshold to full at top speed. With threshold 50 and top speed
    // 80, a speed of 65 gives t = 0.5, so amplitude 0.6 and frequency 1 by default. A span of 0
    // gives no shake instead of a division by zero.
    float t = span != 0 ? Mathf::Clamp01((speed - speedThresholdForShake) / span) : 0.0f;
    if (currentCameraIndex >= 0 && size_t(currentCameraIndex) < cameraNoise.size())
      if (auto* n = cameraNoise[size_t(currentCameraIndex)].get()) {
        n->m_AmplitudeGain = shakeAmplitude * t;
        n->m_FrequencyGain = shakeFrequency * t;
      }
  } else if (isShaking) {
    // StopShake clears isShaking, so the gains are zeroed once when the shake ends and not again
    // on each calm frame.
    StopShake();
  }

  // At half of top speed the default range gives 60 + 0.5 * 20 = 70 degrees; beyond top speed it
  // stays at maxFOV.
  float target = maxSpeed != 0 ? minFOV + Mathf::Clamp01(speed / maxSpeed) * (maxFOV - minFOV) : minFOV;
  // One smoothed value serves all the cameras, so a switch carries on from the current view angle
  // instead of jumping.
  smoothFOV = Mathf::Lerp(smoothFOV, target, Mathf::Clamp01(FOV_smoother * Time::deltaTime()));
  if (currentCameraIndex >= 0 && size_t(currentCameraIndex) < cameras.size())
    if (auto* c = cameras[size_t(currentCameraIndex)].get()) c->m_Lens.FieldOfView = smoothFOV;
}

void CameraController::SwitchCamera() {
  if (cameras.empty()) return;
  if (auto* c = cameras[size_t(currentCameraIndex)].get()) c->gameObject().SetActive(false);
  currentCameraIndex = (currentCameraIndex + 1) % int(cameras.size());
  if (auto* c = cameras[size_t(currentCameraIndex)].get()) c->gameObject().SetActive(true);
  // Update writes gains to the current camera alone, so the outgoing one would keep its last shake
  // and show it when chosen again. If the bike is still fast, the new camera starts shaking in the
  // same Update.
  StopShake();
}

void CameraController::StopShake() {
  isShaking = false;
  for (auto& n : cameraNoise)
    if (n) n->m_AmplitudeGain = n->m_FrequencyGain = 0;
}

// Inactive cameras are retargeted as well, so changing the view during a crash still shows the
// given targets.
void CameraController::SetCameratarget(Transform* followTarget, Transform* lookAtTarget) {
  for (auto& h : cameras)
    if (auto* c = h.get()) {
      c->Follow = Handle<Transform>(followTarget);
      c->LookAt = Handle<Transform>(lookAtTarget);
      // A thrown rider tumbles: the view keeps its side instead of turning with the hips.
      c->m_BindingMode = BindingMode::SimpleFollowWithWorldUp;
    }
  StopShake();
}

void CameraController::resetCameratarget() {
  for (size_t i = 0; i < cameras.size(); ++i)
    if (auto* c = cameras[i].get()) {
      // The size checks cover a call made before Start has filled the lists; the targets are then
      // left as they are.
      if (i < initialCameraFollowTargets.size()) c->Follow = initialCameraFollowTargets[i];
      if (i < initialCameraLookAtTargets.size()) c->LookAt = initialCameraLookAtTargets[i];
      c->m_BindingMode = BindingMode::LockToTargetWithWorldUp;
      c->OnTargetObjectWarped();
    }
  StopShake();
}

const kick::PropertyTable* CameraController::Properties() const {
  using F = kick::Fields<CameraController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<CameraController>({
      F::Field("currentCameraIndex", &CameraController::currentCameraIndex),
      F::Field("fov", &CameraController::smoothFOV).Fixed(1),
      F::Field("shaking", &CameraController::isShaking),
      // The name of what the current camera follows.
      F::Show("follow",
              [](const CameraController& c) {
                if (c.currentCameraIndex >= 0 && size_t(c.currentCameraIndex) < c.cameras.size())
                  if (auto* cam = c.cameras[size_t(c.currentCameraIndex)].get(); cam && cam->Follow)
                    return cam->Follow->gameObject().name();
                return std::string("-");
              }),
  });
  return &table;
}
