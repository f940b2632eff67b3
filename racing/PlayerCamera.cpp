/*
 * Places the camera each frame in one of three ways: swinging behind the bike, glued to a mount on
 * it, or sitting on a mount with a limited free look. Update finds the tagged player when there is
 * no target and turns input into look flags, orbit axes and camera switches; LateUpdate then reads
 * those to pose the camera, so the pose uses the same frame's input. index and cameraMode together
 * hold the chosen view, with index -1 standing for the chase. The nitro zoom runs beside all this
 * as a coroutine that touches the field of view alone.
 */
#include "racing/PlayerCamera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "racing/CameraManager.h"
#include "racing/ReplayManager.h"
#include "racing/Vexa_InputManager.h"

using namespace kick;

namespace {

// Heading in degrees about the vertical axis, taken from the forward vector so that pitch and lean
// don't disturb it: forward (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (0, 0, -1) gives 180.
float YawOf(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Takes off or adds one full turn at most, then clamps: 370 with limits -60 to 60 becomes 10,
// while 90 becomes 60.
float WrapAndClamp(float angle, float lo, float hi) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Mathf::Clamp(angle, lo, hi);
}

}  // namespace

// May return null when neither the manager nor the scene has a PlayerCamera, so callers must test
// the result.
PlayerCamera* PlayerCamera::Active() {
  if (CameraManager* cams = CameraManager::instance.get())
    if (cams->playerCamera)
      if (auto* pc = cams->playerCamera->GetComponent<PlayerCamera>()) return pc;
  return FindObjectOfType<PlayerCamera>();
}

void PlayerCamera::Start() {
  index = -1;
  if (auto* cam = GetComponent<Camera>()) cam->depth = -1;
}

// Runs from Update for as long as target is empty, so the mounts are cleared first and a new
// bike's mounts don't pile up on the old ones. The smoothed angle, height and distance are set
// straight to their resting values, which keeps the chase from sweeping in from stale ones.
void PlayerCamera::FindTarget() {
  GameObject* player = GameObject::FindWithTag("Player");
  if (!player) return;
  target = &player->transform();
  rigid = player->GetComponent<Rigidbody>();
  fixedCamPosition.clear();
  for (auto* mount : player->GetComponentsInChildren<ChildCameraPosition>(true)) fixedCamPosition.push_back(&mount->transform());
  currentRotationAngle = YawOf(*target);
  currentHeight = target->position().y + height;
  currentDistance = distance;
}

void PlayerCamera::ReadInput() {
  Vexa_InputManager* input = Vexa_InputManager::instance.get();
  bool switchCam = false, left = false, right = false, back = false;
  // Zeroed here and then read from one device, so FirstPerson sees the axes of this frame alone.
  orbitX = orbitY = 0;
  if (input && input->inputDevice == InputDevice::XboxController) {
    const XboxControllerInput& b = input->xboxControllerInput;
    switchCam = Input::GetButtonDown(b.switchCameraButton);
    left = Input::GetButton(b.lookLeftButton);
    right = Input::GetButton(b.lookRightButton);
    back = Input::GetButton(b.lookBackButton);
    orbitX = Input::GetAxis(b.orbitX);
    orbitY = Input::GetAxis(b.orbitY);
  } else {
    // Without an input manager the defaults of KeyboardInput apply, so the camera still answers to
    // keys.
    KeyboardInput b = input ? input->keyboardInput : KeyboardInput{};
    switchCam = Input::GetKeyDown(b.switchCameraKey);
    left = Input::GetKey(b.lookLeftKey);
    right = Input::GetKey(b.lookRightKey);
    back = Input::GetKey(b.lookBackKey);
    orbitX = Input::GetAxis(b.orbitX);
    orbitY = Input::GetAxis(b.orbitY);
  }
  if (switchCam) SwitchCameras();
  // Left and right held together cancel each other here and count as a look back below, so at most
  // one side look is on.
  lookLeft = left && !right;
  lookRight = right && !left;
  bool backwards = false;
  if (Rigidbody* body = rigid.get(); body && target)
    backwards = target->InverseTransformDirection(body->velocity()).z <= -2;
  lookBack = (left && right) || back || backwards;
}

void PlayerCamera::Update() {
  if (!target) FindTarget();
  if (!target) return;
  ReadInput();
}

void PlayerCamera::SwitchCameras() {
  // With two mounts the presses go from -1 to 0, to 1, then to 2, which is past the end and
  // returns to -1, the chase.
  index += 1;
  CycleCameraPositions();
}

void PlayerCamera::CycleCameraPositions() {
  // The cast matters: compared as unsigned, an index of -1 would look larger than the size.
  if (index >= static_cast<int>(fixedCamPosition.size())) {
    index = -1;
    cameraMode = CameraMode::Chase;
    // Snaps the smoothed angle to the bike's heading, as it was not updated while a mount was in
    // use.
    if (target) currentRotationAngle = YawOf(*target);
    ReplayManager* replay = ReplayManager::instance.get();
    // During a replay the step past the last mount leads to the cinematic camera rather than
    // straight back to the chase.
    if (replay && replay->replayState == ReplayState::Playing)
      if (CameraManager* cams = CameraManager::instance.get()) cams->ActivateCinematicCamera();
    return;
  }
  if (index < 0) index = 0;
  Transform* mount = fixedCamPosition[size_t(index)].get();
  auto* marker = mount ? mount->GetComponent<ChildCameraPosition>() : nullptr;
  // A mount without a marker, or with a mode other than FirstPerson, is treated as fixed.
  cameraMode = marker && marker->mode == CameraMode::FirstPerson ? CameraMode::FirstPerson : CameraMode::Fixed;
  x = y = 0;
}

void PlayerCamera::LateUpdate() {
  if (!target) return;
  Transform* mount = index >= 0 && index < static_cast<int>(fixedCamPosition.size()) ? fixedCamPosition[size_t(index)].get() : nullptr;
  // A mount that has been destroyed leaves an empty handle, and the chase takes over instead of a
  // null being followed.
  if (cameraMode == CameraMode::Chase || !mount) {
    Chase();
  } else if (cameraMode == CameraMode::Fixed) {
    transform().SetPositionAndRotation(mount->position(), mount->rotation());
  } else {
    FirstPerson(*mount);
  }
}

// Eases angle, height and distance towards their wanted values by a share of the remaining gap:
// rotationDamping 2.5 at a step of 0.02 s closes 5 percent of it. The position is built from the
// eased values, but the camera is aimed at the bike's present position, so the bike stays centred
// while the camera lags.
void PlayerCamera::Chase() {
  Transform& t = *target;
  float dt = Time::deltaTime();
  wantedHeight = t.position().y + height;
  if (!lookLeft && !lookRight && !lookBack) wantedRotationAngle = YawOf(t);
  currentRotationAngle = Mathf::LerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
  currentHeight = Mathf::Lerp(currentHeight, wantedHeight, heightDamping * dt);
  float speed = rigid ? rigid->velocity().Magnitude() : 0;
  // At the default settings a bike doing 40 units per second is followed from 5 + 40 * 0.05 = 7
  // units.
  float wantedDistance = distanceBasedOnVelocity ? distance + speed * distanceMultiplier : distance;
  currentDistance = Mathf::Lerp(currentDistance, wantedDistance, distanceZoomSpeed * dt);
  float yaw = YawOf(t);
  // These angles are written after the smoothing step, so a look begins to turn the camera on the
  // following frame. Line order also ranks them: lookBack overrides a side look.
  if (lookLeft) wantedRotationAngle = yaw - 90;
  if (lookRight) wantedRotationAngle = yaw + 90;
  if (lookBack) wantedRotationAngle = yaw + 180;
  currentRotation = Quaternion::Euler(0, currentRotationAngle, 0);
  Vector3 p = t.position();
  // Subtracting the rotated forward vector puts the camera behind its own heading: angle 0,
  // distance 5 and a bike at the origin give z = -5.
  wantedPosition = Vector3{p.x, currentHeight, p.z} - currentRotation * Vector3::Forward() * currentDistance;
  transform().position(wantedPosition);
  transform().LookAt(p + Vector3{0, lookAtHeight, 0});
}

void PlayerCamera::FirstPerson(Transform& mount) {
  float dt = Time::deltaTime();
  if (allowOrbit) {
    // Full stick at xSpeed 100 turns 100 degrees per second, so the default limit of 60 is reached
    // after 0.6 s.
    x += orbitX * xSpeed * dt;
    y -= orbitY * ySpeed * dt;
  }
  if (orbitX != 0 || orbitY != 0) autoSnapTimer = 0;
  else autoSnapTimer += dt;
  // After more than a second without orbit input the view eases back to the mount's own direction;
  // any input resets the wait.
  if (autoSnapRotation && autoSnapTimer > 1) {
    x = Mathf::Lerp(x, 0, 2.5f * dt);
    y = Mathf::Lerp(y, 0, 2.5f * dt);
  }
  x = WrapAndClamp(x, xMinLimit, xMaxLimit);
  y = WrapAndClamp(y, yMinLimit, yMaxLimit);
  transform().SetPositionAndRotation(mount.position(), mount.rotation() * Quaternion::Euler(y, x, 0));
}

// Can be called repeatedly with the same status, since a kick starts on a change alone. The change
// is relative to the current field of view, so a kick must not start during another: leaving nitro
// at 70, halfway from 60 to 80, would aim for 50 instead of 60.
void PlayerCamera::BlurFocus(bool status) {
  if (isTransitioning || status == nitroEffect) return;
  Camera* cam = GetComponent<Camera>();
  if (!cam) return;
  nitroEffect = status;
  StartCoroutine(FieldOfViewKick(cam->fieldOfView + (status ? 20.0f : -20.0f)));
}

// Needs a Camera at the start, which BlurFocus has checked. After each wait the component is
// fetched again, as it may have gone meanwhile. The flag stays up for the half second of zoom and
// another half second after it.
Routine PlayerCamera::FieldOfViewKick(float to) {
  isTransitioning = true;
  Camera* cam = GetComponent<Camera>();
  float from = cam->fieldOfView, elapsed = 0;
  while (elapsed < 0.5f) {
    elapsed += Time::deltaTime();
    if (Camera* c = GetComponent<Camera>()) c->fieldOfView = Mathf::Lerp(from, to, elapsed / 0.5f);
    co_await NextFrame{};
  }
  // The last step of the loop can land beyond 0.5 s, so the exact end value is written here.
  if (Camera* c = GetComponent<Camera>()) c->fieldOfView = to;
  co_await WaitForSeconds(0.5f);
  isTransitioning = false;
}

const kick::PropertyTable* PlayerCamera::Properties() const {
  using F = kick::Fields<PlayerCamera>;
  // Built on the first call and shared by all instances; the entries take the instance as an
  // argument and must not capture one.
  static const kick::PropertyTable table = kick::PropertyTable::Of<PlayerCamera>({
      F::Field("cameraMode", &PlayerCamera::cameraMode).Names({"Chase", "Fixed", "FirstPerson"}),
      F::Field("index", &PlayerCamera::index),
      F::Show("mounts", [](const PlayerCamera& c) { return c.fixedCamPosition.size(); }),
      F::Field("lookBack", &PlayerCamera::lookBack),
      F::Show("fov",
              [](const PlayerCamera& c) {
                auto* cam = c.GetComponent<Camera>();
                return static_cast<int>(std::lround(cam ? cam->fieldOfView : 0));
              }),
  });
  return &table;
}
