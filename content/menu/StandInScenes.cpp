// Stand-ins for the play scenes whose own content has not landed: each says
// which mode it is, shows what the menu handed over, and leads back.
#include "content/menu/MenuBuild.h"
#include "menu/EnvSelectionManager.h"
#include "menu/HighwayType_Manager.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/MainMenuManager.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace menucontent {

void BuildStandIn(const std::string& sceneName, const std::string& modeName) {
  // Render settings are static rather than owned by a scene object, so they are reset before this
  // scene sets up its own camera.
  RenderSettings::Reset();
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color{0.1f, 0.12f, 0.18f, 1};

  auto* canvas = content::Canvas(sceneName + "Canvas");
  // The rectangles below are fixed coordinates laid out for a 1920 by 1080 area, as the
  // background's size shows.
  canvas->GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
  Transform* root = &canvas->transform();
  content::Panel("Background", root, {0, 0, 1920, 1080}, Color{0.08f, 0.1f, 0.15f, 1});
  content::Label("ModeName", root, {360, 820, 1200, 140}, modeName, 84, Color{0.95f, 0.6f, 0.1f, 1});
  content::Label("StandInNote", root, {360, 730, 1200, 60}, "This mode's own scene is on its way.", 34);
  // The values are read once, while the scene is being built, so the menu must have set them
  // before loading it. The static bus index and the stored SelectedBus share a line, which makes a
  // mismatch between them visible.
  std::vector<std::string> lines = {
      "modeIndex: " + std::to_string(MainMenuManager::modeIndex),
      "selectedEnv: " + std::to_string(EnvSelectionManager::selectedEnv),
      "_selectedRaceType: " + std::to_string(HighwayType_Manager::_selectedRaceType),
      "selectedStuntModeLevelIndex: " + std::to_string(MainMenuManager::selectedStuntModeLevelIndex),
      "selectedBusIndex: " + std::to_string(Lane_PlayerSelection::selectedBusIndex) +
          " (SelectedBus " + std::to_string(PlayerPrefHandler::GetSelectedBus()) + ")",
  };
  // The scene name is compared exactly. It can match one of these two special cases at most, so
  // the list holds five or six lines.
  if (sceneName == "GamePlay")
    lines.push_back("highway handler: mode " + std::to_string(HighwayMenuHandler::SelectedGameMode()) + ", environment " +
                    std::to_string(HighwayMenuHandler::SelectedEnvironment()));
  // The race choices come from the preference store instead of static members; the key names must
  // match those used where they are written.
  if (sceneName == "BikeRace")
    lines.push_back("race: " + Prefs::GetString("PlayerVehicle") + ", " + Prefs::GetString("RaceType") + ", " +
                    Prefs::GetString("AiDifficulty") + ", " + std::to_string(Prefs::GetInt("Laps")) + " laps, " +
                    std::to_string(Prefs::GetInt("Opponents")) + " opponents");
  // Rows go downwards in steps of 66 for labels 56 high, leaving a gap of 10. A sixth row lands at
  // 620 - 5 * 66 = 290, clear of the button, whose top edge is at 80 + 120 = 200. A seventh would
  // still fit at 224, an eighth would not.
  float y = 620;
  for (size_t i = 0; i < lines.size(); ++i) {
    content::Label("HandOver" + std::to_string(i), root, {360, y, 1200, 56}, lines[i], 34);
    y -= 66;
  }
  // The action captures nothing, so it holds no pointer into the scene that it replaces.
  Btn("BackToMainMenu", root, {760, 80, 400, 120}, "BACK TO MENU", [] { SceneManager::LoadScene("MainMenu"); },
      Color{0.3f, 0.3f, 0.35f, 1});
}

}  // namespace menucontent
