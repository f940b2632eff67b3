// Circuit racing: the "BikeRace" host scene, the track scenes and the race
// bike templates.
#include "content/RaceContent.h"

#include "bike/DragSteering.h"
#include "content/Content.h"
#include "content/RaceTrackBuilder.h"
#include "content/UiBuild.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "racing/DataLoader.h"
#include "racing/MobileControlManager.h"
#include "racing/RaceFollowCamera.h"
#include "racing/RaceManager.h"
#include "racing/RaceUI.h"
#include "racing/RacingModeStartingScript.h"
#include "racing/RankManager.h"
#include "racing/UIButton.h"
#include "racing/Vexa_InputManager.h"
#include "racing/Vexa_MainMenuCustomScript.h"

using namespace kick;

namespace {

struct TrackScene {
  const char* scene;
  const char* file;
};

const TrackScene kTracks[] = {
    {"Track_Coastline", "coastline"},
    {"Track_HairpinValley", "hairpin_valley"},
    {"Track_RidgeJumps", "ridge_jumps"},
    {"Track_GrandTour", "grand_tour"},
};

// Environment index -> track and race.
struct Environment {
  int track;
  Menu_Track_Info info;
};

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

const char* kRacerNames =
    "Marco Bellini\nAiko Tanaka\nLuca Moretti\nSofia Lindqvist\nDiego Alvarez\nHannah Becker\nTomasz Nowak\nYuki Sato\n"
    "Jack Harrington\nElena Petrova\nRafael Costa\nMia Johansson\nOwen Gallagher\nChloe Dubois\nMateo Rossi\nIngrid Solberg\n"
    "Kenji Watanabe\nAmelia Clarke\nLeon Schneider\nIsabel Romero\nNiko Virtanen\nGrace O'Neill\nPablo Herrera\nFreya Nilsson\n"
    "Dario Conti\nZoe Fischer\nAlex Kowalski\nLena Vogel\nSamir Haddad\nNoor Rahman\nFinn McCarthy\nEva Novak\n"
    "Hugo Laurent\nMaya Singh\nOscar Lindgren\nRosa Marquez\nTheo Walker\nIris Jansen\nVictor Duarte\nNina Horvat\n"
    "Kai Andersen\nLara Bianchi\nRuben Silva\nTess Morgan\nAnton Weber";

std::vector<RaceRewards> RewardTable() {
  return {{1500, "", "RaceTrackUnlocked_GrandTour"}, {1000, "", ""}, {500, "", ""}};
}

void RaceHud(RaceUI* ui, Transform* parent) {
  auto* canvas = content::Canvas("RaceCanvas", 5);
  canvas->transform().SetParent(parent);
  Transform* root = &canvas->transform();
  Color clear{0, 0, 0, 0};
  auto* race = content::Panel("RacePanel", root, {0, 0, 1920, 1080}, clear);
  ui->racePanel = race;
  Transform* r = &race->transform();
  ui->racingUI.rank = content::Label("RankText", r, {40, 960, 400, 80}, "", 56);
  ui->racingUI.lap = content::Label("LapText", r, {40, 890, 400, 60}, "", 44);
  ui->racingUI.currentLapTime = content::Label("LapTimeText", r, {1480, 960, 400, 70}, "", 44);
  ui->racingUI.totalTime = content::Label("TotalTimeText", r, {1480, 900, 400, 60}, "", 36);
  ui->racingUI.speed = content::Label("SpeedText", r, {1460, 420, 420, 80}, "", 56);
  ui->racingUI.countdown = content::Label("CountdownText", r, {660, 500, 600, 200}, "", 150);
  ui->racingUI.raceInfo = content::Label("RaceInfoText", r, {460, 760, 1000, 80}, "", 48);
  ui->racingUI.wrongwayText = content::Label("WrongWayText", r, {660, 660, 600, 80}, "", 56, Color{1, 0.2f, 0.2f, 1});
  ui->racingUI.finishedText = content::Label("FinishedText", r, {460, 560, 1000, 120}, "", 90);

  auto* pause = content::Panel("PausePanel", root, {0, 0, 1920, 1080}, Color{0, 0, 0, 0.5f});
  content::Label("PausedText", &pause->transform(), {660, 480, 600, 120}, "PAUSED", 90);
  ui->pausePanel = pause;
  auto* fail = content::Panel("FailRacePanel", root, {0, 0, 1920, 1080}, Color{0, 0, 0, 0.35f});
  ui->failTitle = content::Label("FailTitle", &fail->transform(), {460, 620, 1000, 120}, "", 90);
  ui->failReason = content::Label("FailReason", &fail->transform(), {460, 540, 1000, 70}, "", 44);
  ui->failRacePanel = fail;
  auto* done = content::Panel("RaceCompletePanel", root, {0, 0, 1920, 1080}, Color{0, 0, 0, 0.5f});
  content::Label("CompleteTitle", &done->transform(), {460, 900, 1000, 100}, "RESULTS", 72);
  ui->resultText = content::Label("ResultText", &done->transform(), {460, 260, 1000, 620}, "", 36);
  ui->rewardTexts.rewardCurrency = content::Label("RewardCurrencyText", &done->transform(), {460, 180, 1000, 60}, "", 44);
  ui->rewardTexts.rewardVehicle = content::Label("RewardVehicleText", &done->transform(), {460, 120, 1000, 60}, "", 36);
  ui->rewardTexts.rewardTrack = content::Label("RewardTrackText", &done->transform(), {460, 60, 1000, 60}, "", 36);
  ui->raceCompletePanel = done;
  // Plain ways out until the results screens come: back to the menu, or again.
  Handle<RaceUI> owner = ui;
  for (GameObject* panel : {pause, fail, done}) {
    Transform* t = &panel->transform();
    content::Button(panel->name() + "MenuButton", t, {660, 40, 280, 100}, "MENU")->onClick.AddListener([owner] {
      if (owner) owner->Exit();
    });
    content::Button(panel->name() + "RestartButton", t, {980, 40, 280, 100}, "RESTART")->onClick.AddListener([owner] {
      if (owner) owner->Restart();
    });
  }
  for (GameObject* g : {pause, fail, done}) g->SetActive(false);
}

void TouchControls(MobileControlManager* mobile, RaceUI* ui) {
  Transform* root = &mobile->transform();
  auto* touch = content::Panel("TouchPanel", root, {0, 0, 1920, 1080}, Color{0, 0, 0, 0});
  mobile->touchPanel = touch;
  auto* drag = content::Panel("DragPanel", root, {0, 0, 900, 500}, Color{0, 0, 0, 0.05f});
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
    Transform* parent = b.action == ButtonAction::SteerLeft || b.action == ButtonAction::SteerRight ? &touch->transform() : root;
    auto* g = content::Panel(b.name, parent, b.rect, Color{0, 0, 0, 0.3f});
    content::Label(std::string(b.name) + "Label", &g->transform(), b.rect, b.caption, 40);
    g->AddComponent<UIButton>()->buttonAction = b.action;
  }
}

void BuildTrackScene(const char* file) { BuildRaceTrackFile(file); }

}  // namespace

const std::vector<std::string>& RaceTrackSceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Environment& e : kEnvironments) out.push_back(kTracks[e.track].scene);
    return out;
  }();
  return names;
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
  auto* camera = GameObject::Create("Main Camera");
  camera->tag("MainCamera");
  camera->transform().position({0, 30, -60});
  camera->AddComponent<Camera>()->farClipPlane = 4000;
  camera->AddComponent<RaceFollowCamera>();
  // The way to the next node, floating ahead in the view.
  auto* arrow = GameObject::Create("WaypointArrow", &camera->transform());
  arrow->transform().localPosition({0, 0.9f, 5});
  auto* shaft = GameObject::Create("ArrowShaft", &arrow->transform());
  shaft->transform().localScale({0.12f, 0.05f, 0.8f});
  shaft->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.8f, 0.1f, 1})->castShadows = false;
  auto* head = GameObject::Create("ArrowHead", &arrow->transform());
  head->transform().localPosition({0, 0, 0.45f});
  head->transform().localRotation(Quaternion::Euler(0, 45, 0));
  head->transform().localScale({0.3f, 0.05f, 0.3f});
  head->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.8f, 0.1f, 1})->castShadows = false;

  auto* loading = content::Canvas("StartingLoadScreen", 20);
  content::Panel("LoadingBackground", &loading->transform(), {0, 0, 1920, 1080}, Color{0.05f, 0.05f, 0.08f, 1});
  content::Label("LoadingText", &loading->transform(), {660, 480, 600, 120}, "LOADING TRACK...", 64);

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
  race->playerCar = Templates::Find("PlayerVehicles/" + PlayerBikeSpecs()[0].name);
  GameObject::Create("RankManager", root)->AddComponent<RankManager>();
  auto* uiObject = GameObject::Create("RaceUI", root);
  auto* ui = uiObject->AddComponent<RaceUI>();
  RaceHud(ui, root);
  auto* controls = content::Canvas("MobileControls", 6);
  controls->transform().SetParent(root);
  TouchControls(controls->AddComponent<MobileControlManager>(), ui);
  raceObjects->SetActive(false);

  auto* start = GameObject::Create("RacingModeStartingScript")->AddComponent<RacingModeStartingScript>();
  start->Game_Object = raceObjects;
  start->StartingLoadScreen = loading;
  start->TrackSceneName = RaceTrackSceneNames();
}

void RegisterRaceContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRaceBikeTemplates();
  Resources::RegisterText("RacerNames", kRacerNames);
  for (const TrackScene& t : kTracks) {
    std::string file = t.file;
    SceneManager::Register(t.scene, [file] { BuildTrackScene(file.c_str()); });
  }
  SceneManager::Register("BikeRace", BuildBikeRaceScene);
}
