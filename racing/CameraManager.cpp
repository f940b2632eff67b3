/*
 * Keeps one race camera showing and the audio listener attached to it. Awake creates the listener
 * and completes cameraList; the three public Activate methods then go through the private
 * Activate, which enables one camera and disables the others in that list. The minimap camera is
 * handled apart from this, by Update, from the race state.
 */
#include "racing/CameraManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "racing/PlayerCamera.h"
#include "racing/RaceManager.h"

using namespace kick;

Handle<CameraManager> CameraManager::instance;

void CameraManager::Awake() {
  instance = this;
  // One pair of ears: the race's own listener, riding on the active camera.
  GameObject* ears = GameObject::Create("AudioListener");
  AudioListener* mine = ears->AddComponent<AudioListener>();
  // The others are switched off rather than destroyed: one may belong to
  // an object that goes with this scene in the same frame.
  for (AudioListener* other : FindObjectsOfType<AudioListener>(true))
    if (other != mine) other->enabled(false);
  audioListener = mine;
  // Activate switches off cameras by walking cameraList, so an assigned camera absent from it
  // would stay on beside the new one. Those already listed are not added twice.
  for (Handle<Camera>* c : {&startingGridCamera, &playerCamera, &cinematicCamera}) {
    if (!*c) continue;
    bool present = std::any_of(cameraList.begin(), cameraList.end(), [&](const Handle<Camera>& h) { return h.get() == c->get(); });
    if (!present) cameraList.push_back(*c);
  }
}

void CameraManager::Activate(Camera* camera) {
  // An unassigned camera leaves the current one showing, so the screen is not left without a view.
  if (!camera) return;
  camera->enabled(true);
  if (AudioListener* ears = audioListener.get()) {
    ears->transform().SetParent(&camera->transform(), false);
    // Clearing the local pose puts the ears exactly at the camera, whatever offset they had under
    // the previous one.
    ears->transform().localPosition({});
    ears->transform().localRotation(Quaternion::Identity());
  }
  for (Handle<Camera>& c : cameraList)
    if (c && c.get() != camera) c->enabled(false);
}

void CameraManager::ActivateStartingGridCamera() { Activate(startingGridCamera.get()); }
void CameraManager::ActivatePlayerCamera() { Activate(playerCamera.get()); }
void CameraManager::ActivateCinematicCamera() { Activate(cinematicCamera.get()); }

void CameraManager::Update() {
  if (Camera* minimap = minimapCamera.get()) {
    RaceManager* race = RaceManager::instance.get();
    minimap->enabled(race && race->_raceState == RaceManager::RaceState::Racing);
  }
}

// From the cinematic camera this returns to the player camera; from the player camera it steps to
// the next view. While the starting-grid camera alone is on, it does nothing.
void CameraManager::SwicthBetweenReplayCameras() {
  if (cinematicCamera && cinematicCamera->enabled()) {
    ActivatePlayerCamera();
  } else if (playerCamera && playerCamera->enabled()) {
    if (auto* pc = playerCamera->GetComponent<PlayerCamera>()) {
      pc->index += 1;
      pc->CycleCameraPositions();
    }
  }
}

std::string CameraManager::Describe() const {
  std::string active = "none";
  auto on = [](const Handle<Camera>& c) { return c && c->enabled(); };
  // Should several cameras be on, the last match is the one reported.
  if (on(startingGridCamera)) active = "StartingGrid";
  if (on(playerCamera)) active = "Player";
  if (on(cinematicCamera)) active = "Cinematic";
  std::string listener = "none";
  if (audioListener && audioListener->transform().parent()) listener = audioListener->transform().parent()->gameObject().name();
  return "active=" + active + " listenerOn=\"" + listener + "\" minimap=" + (on(minimapCamera) ? "true" : "false");
}
