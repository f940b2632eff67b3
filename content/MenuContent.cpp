// The main menu and the garage ("MainMenu"), and stand-ins for the play
// scenes that do not exist yet (each mode's own content replaces its
// stand-in by registering the name first).
#include "content/Content.h"
#include "content/menu/MenuBuild.h"
#include "platform/Scene.h"

using namespace kick;

void RegisterMenuContent() {
  SceneManager::Register("MainMenu", menucontent::BuildMainMenu);
  const std::pair<const char*, const char*> kStandIns[] = {
      {"GamePlay", "HIGHWAY"}, {"BikeRace", "CIRCUIT RACE"}, {"Stunt_Levels", "STUNT LEVELS"},
      {"OpenWorldMode", "OPEN WORLD"}};
  for (auto [scene, mode] : kStandIns) {
    if (SceneManager::Exists(scene)) continue;
    std::string name = scene, title = mode;
    SceneManager::Register(name, [name, title] { menucontent::BuildStandIn(name, title); });
  }
}
