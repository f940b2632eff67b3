// Circuit racing: the "BikeRace" host scene, the track scenes and the race
// bike templates.
#include "content/RaceContent.h"

#include "bike/DragSteering.h"
#include "content/Content.h"
#include "content/RaceHud.h"
#include "content/RaceTrackBuilder.h"
#include "content/UiBuild.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/KeyBindings.h"
#include "platform/ui/TouchOnly.h"
#include "racing/DataLoader.h"
#include "racing/MobileControlManager.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/RacingModeStartingScript.h"
#include "racing/RankManager.h"
#include "racing/ReplayViewer.h"
#include "racing/UIButton.h"
#include "racing/Vexa_InputManager.h"
#include "racing/Vexa_MainMenuCustomScript.h"

using namespace kick;

namespace {

// Registers circuit racing with the engine under string names and builds its host scene when that
// scene is loaded. RegisterRaceContent comes first and puts the templates, the rider names and one
// builder per track in place. BuildBikeRaceScene then makes a loading screen beside an object tree
// of managers, HUD, cameras and touch controls, switches that tree off and hands both to
// RacingModeStartingScript. The environment table ties the lists together: the scene names and the
// menu's race data are both read from it in order, so one index picks matching entries in each.
struct TrackScene {
  const char* scene;
  const char* file;
  const char* title;  // what the player reads (the track file's own name)
};

const TrackScene kTracks[] = {
    {"Track_Coastline", "coastline", "Coastline"},
    {"Track_HairpinValley", "hairpin_valley", "Hairpin Valley"},
    {"Track_RidgeJumps", "ridge_jumps", "Ridge Jumps"},
    {"Track_GrandTour", "grand_tour", "Grand Tour"},
};

// Environment index -> track and race.
struct Environment {
  // Index into kTracks, used without a range check, so it has to stay between 0 and 3 while that
  // table has four entries. Reordering kTracks means renumbering these.
  int track;
  Menu_Track_Info info;
};

// The position in this table is the environment number. Each track appears twice with a different
// race: environment 1 is a LapKnockout on Hairpin Valley, and environment 5 is an Elimination on
// the same track. Inserting a row in the middle shifts every later environment.
const Environment kEnvironments[] = {
    {0, {RaceType::Circuit, AiDifficulty::Meduim, 3, 9}},
    {1, {RaceType::LapKnockout, AiDifficulty::Meduim, 3, 5}},
    {2, {RaceType::Checkpoints, AiDifficulty::Easy, 2, 5}},
    {3, {RaceType::TimeTrial, AiDifficulty::Custom, 3, 0}},
    {0, {RaceType::SpeedTrap, AiDifficulty::Hard, 2, 7}},
    {1, {RaceType::Elimination, AiDifficulty::Hard, 5, 5}},
    {2, {RaceType::Drift, AiDifficulty::Custom, 2, 0}},
    {3, {RaceType::Circuit, AiDifficulty::Hard, 1, 9}},
};

// One text with a name per line. The adjacent literals are joined without a separator, so each
// source line but the last has to end in \n, or two names would run together.
const char* kRacerNames =
    "Marco Bellini\nAiko Tanaka\nLuca Moretti\nSofia Lindqvist\nDiego Alvarez\nHannah Becker\nTomasz Nowak\nYuki Sato\n"
    "Jack Harrington\nElena Petrova\nRafael Costa\nMia Johansson\nOwen Gallagher\nChloe Dubois\nMateo Rossi\nIngrid Solberg\n"
    "Kenji Watanabe\nAmelia Clarke\nLeon Schneider\nIsabel Romero\nNiko Virtanen\nGrace O'Neill\nPablo Herrera\nFreya Nilsson\n"
    "Dario Conti\nZoe Fischer\nAlex Kowalski\nLena Vogel\nSamir Haddad\nNoor Rahman\nFinn McCarthy\nEva Novak\n"
    "Hugo Laurent\nMaya Singh\nOscar Lindgren\nRosa Marquez\nTheo Walker\nIris Jansen\nVictor Duarte\nNina Horvat\n"
    "Kai Andersen\nLara Bianchi\nRuben Silva\nTess Morgan\nAnton Weber";

// The three entries fall from 1500 to 500, and just the first carries an unlock key and a track
// title. The shorter initialisers leave the remaining members of RaceRewards at their defaults.
std::vector<RaceRewards> RewardTable() {
  return {{1500, "", "RaceTrackUnlocked_GrandTour", "", "Grand Tour"}, {1000, "", ""}, {500, "", ""}};
}

// Fills the touch canvas and wires it to two owners: the MobileControlManager gets both steering
// panels, while the RaceUI gets the DragSteering component. Both objects must therefore exist
// before the call.
void TouchControls(MobileControlManager* mobile, RaceUI* ui) {
  Transform* root = &mobile->transform();
  // Drawn on the 1920x1080 reference, pinned to their corners (content::Within).
  auto* touch = content::Panel("TouchPanel", root, Spread(), Color{0, 0, 0, 0});
  mobile->touchPanel = touch;
  // The drag area spans 900 by 500 from the corner, so it covers the ground of both steering
  // buttons, which end at 460 across and 240 up.
  auto* drag = content::Panel("DragPanel", root, content::Within({0, 0, 900, 500}), Color{0, 0, 0, 0.05f});
  ui->_dragsteering = drag->AddComponent<DragSteering>();
  mobile->dragPanel = drag;
  struct B {
    const char* name;
    Rect rect;
    const char* caption;
    ButtonAction action;
  };
  const B buttons[] = {
      {"SteerLeftButton", {40, 40, 200, 200}, "<", ButtonAction::SteerLeft},
      {"SteerRightButton", {260, 40, 200, 200}, ">", ButtonAction::SteerRight},
      {"AccelerateButton", {1680, 40, 200, 200}, "GO", ButtonAction::Accelerate},
      {"BrakeButton", {1460, 40, 200, 200}, "BRK", ButtonAction::Brake},
      {"NitroButton", {1680, 260, 200, 140}, "NOS", ButtonAction::Nitro},
      {"RespawnButton", {1460, 260, 200, 140}, "RESET", ButtonAction::Respawn},
      {"PauseButton", {1780, 960, 120, 100}, "II", ButtonAction::Pause},
  };
  for (const B& b : buttons) {
    // The two steering buttons hang under the touch panel and the others under the canvas root.
    // Switching the touch panel off thus removes left and right but leaves throttle, brake, nitro,
    // respawn and pause in place.
    Transform* parent = b.action == ButtonAction::SteerLeft || b.action == ButtonAction::SteerRight ? &touch->transform() : root;
    auto* g = content::Panel(b.name, parent, content::Within(b.rect), Color{0, 0, 0, 0.3f});
    // Pause and nitro show their marks; the nitro keeps its word under it.
    if (b.action == ButtonAction::Pause) {
      content::Icon(std::string(b.name) + "Icon", &g->transform(), At(Anchors::Center, {0, 0}, {56, 56}), "IconPause");
      content::Label(std::string(b.name) + "Label", &g->transform(), Spread(), "", 40);
    } else if (b.action == ButtonAction::Nitro) {
      content::Icon(std::string(b.name) + "Icon", &g->transform(), At(Anchors::Top, {0, -12}, {64, 64}), "IconNitro");
      content::Label(std::string(b.name) + "Label", &g->transform(), Spread(Anchors::BottomStretch, {0, 8}, {0, 56}), b.caption, 32);
    } else {
      content::Label(std::string(b.name) + "Label", &g->transform(), Spread(), b.caption, 40);
    }
    g->AddComponent<UIButton>()->buttonAction = b.action;
  }
}

void BuildTrackScene(const char* file) { BuildRaceTrackFile(file); }

}  // namespace

// Built once on the first call and kept for the life of the program, so the returned reference
// stays valid. Repeats are kept on purpose of indexing: entries 0 and 4 are both
// "Track_Coastline", and removing duplicates would break the match with RaceMenuTrackInfo.
const std::vector<std::string>& RaceTrackSceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Environment& e : kEnvironments) out.push_back(kTracks[e.track].scene);
    return out;
  }();
  return names;
}

// An unknown scene comes back under its own name, so the player still gets something to read.
// RaceTrackFile differs here and returns an empty string.
std::string RaceTrackTitle(const std::string& scene) {
  for (const TrackScene& t : kTracks)
    if (scene == t.scene) return t.title;
  return scene;
}

std::string RaceTrackFile(const std::string& scene) {
  for (const TrackScene& t : kTracks)
    if (scene == t.scene) return t.file;
  return {};
}

std::vector<Menu_Track_Info> RaceMenuTrackInfo() {
  std::vector<Menu_Track_Info> out;
  for (const Environment& e : kEnvironments) out.push_back(e.info);
  return out;
}

std::vector<std::string> RaceBikeNames() {
  std::vector<std::string> out;
  for (const RaceBikeSpec& s : PlayerBikeSpecs()) out.push_back(s.name);
  return out;
}

void ConfigureRaceHandOver(Vexa_MainMenuCustomScript& script) {
  script.menu_Track_Info = RaceMenuTrackInfo();
  script.Bikes_name = RaceBikeNames();
}

void BuildBikeRaceScene() {
  KeyBindings::SetMode("Race");
  auto* loading = content::Canvas("StartingLoadScreen", 20);
  content::Panel("LoadingBackground", &loading->transform(), {0, 0, 1920, 1080}, Color{0.05f, 0.05f, 0.08f, 1});
  Text* loadingText = content::Label("LoadingText", &loading->transform(), {260, 480, 1400, 120}, "LOADING TRACK...", 64);
  loading->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;  // nothing under it takes a key

  auto* raceObjects = GameObject::Create("RaceObjects");
  Transform* root = &raceObjects->transform();
  auto* inputObject = GameObject::Create("Vexa_InputManager", root);
  inputObject->AddComponent<Vexa_InputManager>();
  auto* managerObject = GameObject::Create("RaceManager", root);
  managerObject->AddComponent<DataLoader>();
  auto* race = managerObject->AddComponent<RaceManager>();
  race->loadRacePreferences = true;
  race->opponentCars = AiBikeTemplates();
  race->raceRewards = RewardTable();
  // The first time checkpoint lies 250-400 units past the line; a standing
  // start from the back of the grid needs 15 seconds to reach it.
  race->initialCheckpointTime = 15;
  // Takes the first player bike as the starting choice, so PlayerBikeSpecs must not be empty. The
  // lookup is by resource name under "PlayerVehicles/", not by the shown name.
  race->playerCar = Templates::Find("PlayerVehicles/" + PlayerBikeSpecs()[0].name);
  GameObject::Create("RankManager", root)->AddComponent<RankManager>();
  auto* uiObject = GameObject::Create("RaceUI", root);
  auto* ui = uiObject->AddComponent<RaceUI>();
  // The HUD has to come before the presentation: BuildRaceHud creates the minimap and mirror
  // textures, and BuildRacePresentation points its cameras at them. In the other order the cameras
  // would get the previous race's textures, or none.
  BuildRaceHud(ui, root);
  Transform* playerCamera = BuildRacePresentation(race, root);
  // The way to the next node, floating ahead in the view.
  auto* arrow = GameObject::Create("WaypointArrow", playerCamera);
  arrow->transform().localPosition({0, 0.9f, 5});
  auto* shaft = GameObject::Create("ArrowShaft", &arrow->transform());
  shaft->transform().localScale({0.12f, 0.05f, 0.8f});
  shaft->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.8f, 0.1f, 1})->castShadows = false;
  auto* head = GameObject::Create("ArrowHead", &arrow->transform());
  head->transform().localPosition({0, 0, 0.45f});
  // A quarter turn halved: at 45 degrees a corner of the square box faces forward, which gives the
  // shaft a pointed tip without a separate mesh.
  head->transform().localRotation(Quaternion::Euler(0, 45, 0));
  head->transform().localScale({0.3f, 0.05f, 0.3f});
  head->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.8f, 0.1f, 1})->castShadows = false;

  auto* controls = content::Canvas("MobileControls", 6);
  controls->transform().SetParent(root);
  TouchControls(controls->AddComponent<MobileControlManager>(), ui);
  controls->AddComponent<TouchOnly>();  // faded while the keys or a pad ride
  // Everything the race needs hangs under this one object, so a single switch holds it back. The
  // loading canvas and the starting script stay outside it and remain active to bring it up.
  raceObjects->SetActive(false);

  auto* start = GameObject::Create("RacingModeStartingScript")->AddComponent<RacingModeStartingScript>();
  start->Game_Object = raceObjects;
  start->StartingLoadScreen = loading;
  start->loadingText = loadingText;
  start->TrackSceneName = RaceTrackSceneNames();
}

void RegisterRaceContent() {
  // Makes repeated calls harmless: the first one registers everything and later ones return at
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRaceBikeTemplates();
  RegisterRaceHudTemplates();
  SceneManager::Register("ReplayViewer", BuildReplayViewerScene);
  ReplayViewer::TrackScenes() = RaceTrackSceneNames();
  Resources::RegisterText("RacerNames", kRacerNames);
  for (const TrackScene& t : kTracks) {
    // The builder keeps its own copy of the file name, because it runs later, when the scene is
    // loaded, and not during this loop.
    std::string file = t.file;
    SceneManager::Register(t.scene, [file] { BuildTrackScene(file.c_str()); });
  }
  SceneManager::Register("BikeRace", BuildBikeRaceScene);
}
