// MenuBuild: what the menu's scene builders share: the garage bikes on
// show, button and panel helpers on top of UiBuild, and the play-scene
// stand-ins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/UiBuild.h"
#include "menu/Lane_Players.h"

namespace kick {
class Button;
class Transform;
}  // namespace kick

class MainMenuManager;
class Vexa_MainMenuCustomScript;

namespace menucontent {

// A button that runs `onClick`, named as the scene contract wants.
kick::Button* Btn(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& caption,
                  std::function<void()> onClick, kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
// A panel (an image filling `rect`), inactive when `shown` is false.
kick::GameObject* Panel(const std::string& name, kick::Transform* parent, kick::Rect rect, kick::Color color,
                        bool shown = false);

// One garage bike: look, statistics and price.
struct GarageBike {
  std::string name;
  kick::Color body;  // the paint its button shows
  float speed, power, brake, handling, acceleration;
  Lane_PlayerPrices price;  // all flags clear: unlocked from the start
  int model = 0;            // which of the bike models it wears (content/models)
};
const std::vector<GarageBike>& GarageBikes();

// The bike's model under `parent`, its front toward +z, its tyres on the floor.
kick::GameObject* BuildBikeModel(const GarageBike& bike, const std::string& name, kick::Transform* parent);
// A standing rider model.
kick::GameObject* BuildRiderModel(const std::string& name, kick::Color suit, kick::Transform* parent);

void BuildMainMenu();
// The control-layout editor panel of the menu.
void BuildControlLayout(kick::Transform* canvasRoot, MainMenuManager* menu);
// The tracks and bike names the circuit race is handed.
void ConfigureRaceHandOver(Vexa_MainMenuCustomScript& handOver);
// The captions of the racing panel's track buttons, one per environment.
std::vector<std::string> RaceTrackButtons();
// The stand-in of a play scene that does not exist yet.
void BuildStandIn(const std::string& sceneName, const std::string& modeName);

}  // namespace menucontent
