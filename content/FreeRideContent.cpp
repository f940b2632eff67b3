// Free ride: "Mobile Demo Scene". An open map with three arcade bikes (one
// ridden at a time, switched with the bike buttons), each with its rider,
// camera rig, skid marks and crash ragdoll; stars to collect and claim for
// coins; the lake and crashes offer a revive. The bare test ground stays
// "TestGround".
#include "bike/BikeInputProvider.h"
#include "bike/BikeSwitcher.h"
#include "bike/CameraController.h"
#include "bike/CustomNItroScriptArcade.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "bike/ResetBike.h"
#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "content/Content.h"
#include "content/ServicesContent.h"
#include "content/freeride/FreeRide.h"
#include "content/freeride/FreeRideUi.h"
#include "openworld/FreeRoamingMode_Manager.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenTint.h"
#include "platform/KeyBindings.h"
#include "services/TimerAd_GamePlay.h"

using namespace kick;

namespace {

// The index ties a look to a start point: entry i is dressed onto the bike spawned at
// bikeStarts[i], so reordering these rows moves the bikes on the map.
const freeride::BikeLook kBikes[] = {
    {"Scrambler", {0.12f, 0.22f, 0.55f, 1}, {0.92f, 0.92f, 0.95f, 1}, 80, 0},
    {"Racer", {0.7f, 0.12f, 0.1f, 1}, {0.15f, 0.15f, 0.15f, 1}, 90, 1},
    {"Cruiser", {0.15f, 0.45f, 0.2f, 1}, {0.95f, 0.75f, 0.1f, 1}, 70, 2},
};

void BuildFreeRide() {
  KeyBindings::SetMode("FreeRide");  // the free-ride keys turn into game keys, not the race's
  RenderSettings::Reset();
  ScreenTint::Reset();
  Time::timeScale(1);
  int ragdoll = LayerMask::NameToLayer("Ragdoll");
  Physics::IgnoreLayerCollision(ragdoll, ragdoll, true);
  BuildServiceObjects();

  auto* sun = GameObject::Create("Directional Light");
  sun->transform().rotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  freeride::MapPoints points = freeride::BuildMap();

  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->AddComponent<Camera>()->farClipPlane = 3000;
  cam->AddComponent<CameraBrain>()->defaultBlend = 0.5f;

  auto* hub = GameObject::Create("FreeRoamingMode");
  auto* mode = hub->AddComponent<FreeRoamingMode_Manager>();
  auto* reset = hub->AddComponent<ResetBike>();
  mode->_resetBikeScript = Handle<ResetBike>(reset);
  auto* timerObject = GameObject::Create("TimerAd_GamePlay");
  timerObject->AddComponent<TimerAd_GamePlay>();

  auto* switcherObject = GameObject::Create("BikeSwitcher");
  auto* switcher = switcherObject->AddComponent<BikeSwitcher>();
  reset->bikeSwitcher = Handle<BikeSwitcher>(switcher);
  auto* nitro = GameObject::Create("NitroController")->AddComponent<CustomNItroScriptArcade>();
  nitro->bike_switcher = Handle<BikeSwitcher>(switcher);
  {
    // The boost's roar: on while the nitro is (the object is switched with it).
    auto* roar = GameObject::Create("NitroAudioSource", &nitro->transform());
    auto* source = roar->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Nitro");
    source->loop = true;
    source->playOnAwake = true;
    source->volume = 0.8f;
    source->spatialBlend = 0;
    roar->SetActive(false);
    nitro->NitroAudioSource = Handle<GameObject>(roar);
  }

  freeride::UiWiring ui;
  ui.mode = mode;
  ui.nitro = nitro;
  ui.switcher = switcher;
  for (size_t i = 0; i < std::size(kBikes) && i < points.bikeStarts.size(); ++i) {
    GameObject* g = testground::SpawnRivoBike(points.bikeStarts[i]->position(), 0);
    if (!g) continue;
    // Each bike rests at its start point: a reset puts it back at (0, 0, 0) there.
    g->transform().SetParent(points.bikeStarts[i], false);
    g->transform().localPosition(Vector3::Zero());
    g->transform().localRotation(Quaternion::Identity());
    auto* bike = g->GetComponent<RivoBikeController>();
    CameraController* rig = freeride::DressArcadeBike(*bike, kBikes[i]);
    switcher->bikes.push_back(Handle<RivoBikeController>(bike));
    if (rig) ui.cameraRigs.push_back(rig);
    if (auto* in = g->GetComponent<BikeInputProvider>()) ui.inputs.push_back(in);
    for (const char* flame : {"NitroFlameLeft", "NitroFlameRight"})
      if (Transform* f = bike->bikeReferences.BikeModel ? bike->bikeReferences.BikeModel->Find(flame) : nullptr)
        nitro->nitrousParticles.push_back(Handle<GameObject>(&f->gameObject()));
  }
  // Restart rides on the bike the player had chosen.
  if (int i = FreeRoamingMode_Manager::restartBikeIndex; i >= 0 && i < int(switcher->bikes.size())) switcher->currentBikeIndex = i;
  FreeRoamingMode_Manager::restartBikeIndex = -1;
  freeride::BuildCanvas(ui);
}

}  // namespace

// The static flag makes repeated calls harmless; the scene itself is built later, when the scene
// manager runs the registered function.
void RegisterFreeRideContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBikeContent();
  freeride::RegisterTemplates();
  SceneManager::Register("Mobile Demo Scene", BuildFreeRide);
}
