// The main menu's 3D garage backdrop.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "bike/CustomCameraController.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

using namespace kick;

namespace menucontent::mainmenu {

// Builds the 3D scene behind the menu: render settings, sun, garage props, the bikes with their
// riders, and the camera. The objects that are switched or moved later are handed to the menu
// manager and the garage selection through their fields. Bikes and riders are made in one pass
// over GarageBikes(), so the same index finds a bike's entry in buses and its rider in
// playerCahracter. That list must hold at least one bike, because the first becomes the current
// one.
void BuildGarage(MainMenuManager* menu, Lane_PlayerSelection* garage) {
  // Reset comes first; after the assignments below it would discard them.
  RenderSettings::Reset();
  RenderSettings::ambientLight = Color{0.35f, 0.35f, 0.4f, 1};
  RenderSettings::skyColor = Color{0.12f, 0.14f, 0.2f, 1};
  RenderSettings::horizonColor = Color{0.25f, 0.22f, 0.3f, 1};

  auto* env = GameObject::Create("Environment");
  menu->Environment = env;
  auto* sun = GameObject::Create("Directional Light", &env->transform());
  sun->transform().localEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.1f;

  auto* backdrop = GameObject::Create("Environment_BusSeleciton", &env->transform());
  menu->Environment_BusSeleciton = backdrop;
  Transform* b = &backdrop->transform();
  // Positions and scales are local to the backdrop, so moving or hiding that object takes all the
  // props with it.
  auto part = [&](const char* name, PrimitiveType shape, Vector3 at, Vector3 scale, Color c) {
    auto* g = GameObject::Create(name, b);
    g->transform().localPosition(at);
    g->transform().localScale(scale);
    g->AddComponent<MeshRenderer>(shape, c);
    return g;
  };
  // A box is centred on its position: 0.1 thick at y = -0.05 puts the floor's top at 0, and the
  // walls, 8 high at y = 4, stand on it.
  part("GarageFloor", PrimitiveType::Box, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.28f, 0.28f, 0.3f, 1});
  part("Turntable", PrimitiveType::Cylinder, {0, 0.02f, 0}, {4.2f, 0.02f, 4.2f}, {0.5f, 0.45f, 0.4f, 1});
  part("BackWall", PrimitiveType::Box, {0, 4, 9}, {30, 8, 0.3f}, {0.36f, 0.2f, 0.16f, 1});
  part("LeftWall", PrimitiveType::Box, {-12, 4, 0}, {0.3f, 8, 30}, {0.3f, 0.3f, 0.34f, 1});
  part("RightWall", PrimitiveType::Box, {12, 4, 0}, {0.3f, 8, 30}, {0.3f, 0.3f, 0.34f, 1});
  part("Shelf", PrimitiveType::Box, {-6, 1, 8.3f}, {6, 2, 1}, {0.45f, 0.32f, 0.2f, 1});
  part("ToolBox", PrimitiveType::Box, {6, 0.6f, 8}, {2, 1.2f, 1}, {0.8f, 0.1f, 0.1f, 1});
  part("Tyres", PrimitiveType::Cylinder, {8, 0.5f, 6}, {1.2f, 0.5f, 1.2f}, {0.08f, 0.08f, 0.08f, 1});
  // With receiveLight off, the lamps keep their plain colour instead of being shaded like the
  // other props.
  part("LampLeft", PrimitiveType::Sphere, {-5, 6.5f, 4}, {0.6f, 0.6f, 0.6f}, {1, 0.95f, 0.8f, 1})
      ->GetComponent<MeshRenderer>()->receiveLight = false;
  part("LampRight", PrimitiveType::Sphere, {5, 6.5f, 4}, {0.6f, 0.6f, 0.6f}, {1, 0.95f, 0.8f, 1})
      ->GetComponent<MeshRenderer>()->receiveLight = false;

  // Holds the bike models and is the point the camera orbits. Riders hang from the backdrop
  // instead and take their place from playerSpawnPos.
  auto* show = GameObject::Create("BikeOnShow", b);
  auto* spawn = GameObject::Create("playerSpawnPos", b);
  spawn->transform().SetPositionAndRotation({0.6f, 0, -1.0f}, Quaternion::Euler(0, 200, 0));
  garage->playerSpawnPos = spawn;

  const auto& bikes = menucontent::GarageBikes();
  for (size_t i = 0; i < bikes.size(); ++i) {
    Lane_Players entry;
    entry.playerName = bikes[i].name;
    entry.player = menucontent::BuildBikeModel(bikes[i], "Bike" + std::to_string(i), &show->transform());
    entry.player->transform().localEulerAngles({0, 90, 0});
    // Only the first bike starts active, and its rider follows the same test below.
    entry.player->SetActive(i == 0);
    entry.speed = bikes[i].speed;
    entry.power = bikes[i].power;
    entry.brake = bikes[i].brake;
    entry.handling = bikes[i].handling;
    entry.accleration = bikes[i].acceleration;
    entry.hrPlayerPrices = {bikes[i].price};
    // Stores a copy, so the entry has to be complete by this point.
    garage->buses.push_back(entry);
    auto* rider = menucontent::BuildRiderModel("Rider" + std::to_string(i), bikes[i].body, b);
    // World position and rotation are copied once; moving the spawn object later does not move
    // riders already placed.
    rider->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
    rider->SetActive(i == 0);
    garage->playerCahracter.push_back(rider);
  }
  garage->currentbus = garage->buses[0].player;

  auto* cam = GameObject::Create("Customization_Cam");
  cam->tag("MainCamera");
  cam->transform().SetPositionAndRotation({0, 1.5f, -5.5f}, Quaternion::Euler(8, 0, 0));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->clearFlags = CameraClearFlags::Skybox;
  cam->AddComponent<AudioListener>();
  auto* orbit = cam->AddComponent<CustomCameraController>();
  orbit->target = show;
  // Matches the starting position above, where the camera stands at z = -5.5 from the origin.
  orbit->distanceFromTarget = 5.5f;
  menu->Customization_Cam = cam;
}

}  // namespace menucontent::mainmenu
