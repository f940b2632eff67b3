// The free-ride canvas: the mode's panels and on-screen buttons, wired to
// the scene's controller, nitro, camera rigs, bike switcher and bikes.
#pragma once

#include <vector>

class BikeInputProvider;
class BikeSwitcher;
class CameraController;
class CustomNItroScriptArcade;
class FreeRoamingMode_Manager;

namespace freeride {

struct UiWiring {
  FreeRoamingMode_Manager* mode = nullptr;
  CustomNItroScriptArcade* nitro = nullptr;
  BikeSwitcher* switcher = nullptr;
  std::vector<CameraController*> cameraRigs;
  std::vector<BikeInputProvider*> inputs;
};

void BuildCanvas(const UiWiring& w);

}  // namespace freeride
