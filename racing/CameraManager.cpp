/*
 * Shows one of the race's main views at a time and moves the single audio listener with it. Awake
 * makes that listener and gathers the cameras into cameraList; the Activate methods then switch on
 * the chosen camera and switch off the rest of that list. Update handles the minimap camera
 * separately, from the race state.
 */
#include "racing/CameraManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Properties.h"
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
  // Scene content may have listed some of these already, so each is added only if missing.
  // minimapCamera is not added here, which keeps a change of view from switching it off.
  for (Handle<Camera>* c : {&startingGridCamera, &playerCamera, &cinematicCamera}) {
    if (!*c) continue;
    bool present = std::any_of(cameraList.begin(), cameraList.end(), [&](const Handle<Camera>& h) { return h.get() == c->get(); });
    if (!present) cameraList.push_back(*c);
  }
}

void CameraManager::Activate(Camera* camera) {
  // An unset or destroyed camera leaves the current view as it is, rather than turning every
  // camera off.
  if (!camera) return;
  camera->enabled(true);
  if (AudioListener* ears = audioListener.get()) {
    // Parented first, then zeroed, so that the local position and rotation are measured from the
    // new camera and the ears sit exactly on it.
    ears->transform().SetParent(&camera->transform(), false);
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
    // Set on every update, so a value written elsewhere does not last; with no RaceManager the
    // minimap is off.
    minimap->enabled(race && race->_raceState == RaceManager::RaceState::Racing);
  }
}

// From the cinematic camera this goes to the player camera; once there, each call raises the index
// and has PlayerCamera apply it. With neither enabled, as on the starting grid, nothing happens.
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

const kick::PropertyTable* CameraManager::Properties() const {
  using F = kick::Fields<CameraManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<CameraManager>({
      F::Show("active",
              [](const CameraManager& c) {
                auto on = [](const Handle<Camera>& cam) { return cam && cam->enabled(); };
                // The first enabled camera in this order is reported, should more than one be on.
                if (on(c.cinematicCamera)) return std::string("Cinematic");
                if (on(c.playerCamera)) return std::string("Player");
                if (on(c.startingGridCamera)) return std::string("StartingGrid");
                return std::string("none");
              }),
      F::Show("listenerOn",
              [](const CameraManager& c) {
                if (c.audioListener && c.audioListener->transform().parent())
                  return c.audioListener->transform().parent()->gameObject().name();
                return std::string("none");
              })
          .Quoted(),
      F::Show("minimap", [](const CameraManager& c) { return c.minimapCamera && c.minimapCamera->enabled(); }),
  });
  return &table;
}
