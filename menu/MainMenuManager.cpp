/*
 * Moves the menu from panel to panel by switching game objects on and off, and ends each route in
 * StartLoad. Button handlers hide the current panel and show the next, with modeIndex choosing the
 * branch after the mode panel. Loading has two halves that meet in isLoadingComplete: Update fills
 * the bar and sets the flag, and LoadSceneAsync waits for it before it asks for the scene.
 * Rewarded videos report back through the job queue and pay even when the menu has gone.
 */
#include "menu/MainMenuManager.h"

#include "menu/EnvSelectionManager.h"
#include "menu/HighwayType_Manager.h"
#include "menu/Lane_PlayerSelection.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "racing/Vexa_MainMenuCustomScript.h"
#include "services/MaxAdsManager.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

MainMenuManager* MainMenuManager::instance = nullptr;
// OnModeSelectionNextBtn reads 0 as highway, 1 as bike race, 2 as stunt levels, 3 as "Mobile Demo
// Scene" and 4 as "OpenWorldMode".
int MainMenuManager::modeIndex = 0;
int MainMenuManager::selectedStuntModeLevelIndex = 0;

namespace {

// An unset handle is skipped, so a layout may leave out panels without the handlers having to
// check each one.
void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

MainMenuManager::~MainMenuManager() {
  // Clears the pointer only if it is this menu's own, so that destroying a second menu leaves the
  // first one's registration alone. OnDestroy does the same.
  if (instance == this) instance = nullptr;
}

void MainMenuManager::Awake() {
  if (!instance) instance = this;
  Show(Environment, true);
}

void MainMenuManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenuManager::Start() {
  // The stored key serves as a "already granted" mark, and its value is not read here. Coins are
  // set to startingCoins on the first run only; later starts find the key and leave the balance as
  // it is. Diamonds work the same way.
  if (!Prefs::HasKey("CashEarned")) {
    Prefs::SetInt("CashEarned", 1);
    PlayerPrefHandler::SetTotalCoins(startingCoins);
  }
  if (!Prefs::HasKey("DiamondsEarned")) {
    Prefs::SetInt("DiamondsEarned", 1);
    PlayerPrefHandler::SetTotalDiamonds(startingDiamonds);
  }
  if (!Prefs::HasKey("ChooseControls")) Prefs::SetInt("ChooseControls", 1);

  FirstRunPanelChoice();
  if (playerSelection) playerSelection->CheckBusStatus();

  // The start event goes out by one route: through the ads manager when there is one, otherwise
  // straight to analytics, so it is not logged twice.
  if (auto* ads = MaxAdsManager::instance) {
    ads->CallingFireBaseEvent("MainMenuStarted");
    ads->isSplashScreen = false;
    ads->ShowBanner();
    ads->Show_SecBanner();
  } else {
    Services::Analytics().LogEvent("MainMenuStarted");
  }
  ReportLeaderboards();
}

void MainMenuManager::FirstRunPanelChoice() {
  // A missing key reads as 0, so a new player gets the profile panel and a returning one the main
  // panel. The spin wheel is hidden in both cases.
  bool created = Prefs::GetInt("ProfileCreated", 0) == 1;
  Show(ProfilePanel, !created);
  Show(SpinWheelPanel, false);
  Show(mainMenuPanel, created);
}

void MainMenuManager::ReportLeaderboards() {
  auto& games = Services::Games();
  // Without a signed-in player nothing is posted. The stored bests stay in the preferences, and
  // Start tries again the next time the menu opens.
  if (!games.IsAuthenticated()) {
    Log::Error("notAthsdlsjcldsjc");
    return;
  }
  auto done = [](bool ok) { Log::Info(ok ? "Score Upadted Successfully" : "Score could not be Upadted"); };
  // The player's own best of each highway variant; a variant never played
  // has no score to post.
  const std::pair<const char*, const std::string*> boards[] = {{"bestScoreOneWay", &oneWayLeaderboardId},
                                                               {"bestScoreTwoWay", &twoWayLeaderboardId},
                                                               {"bestScoreBomb", &bombLeaderboardId},
                                                               {"bestScoreTimeAttack", &timeAttackLeaderboardId}};
  for (const auto& [key, board] : boards) {
    const int best = Prefs::HasKey(key) ? Prefs::GetInt(key, 0) : 0;
    if (best > 0) games.ReportScore(best, *board, done);
  }
}

void MainMenuManager::Update() {
  if (startLoading && loadingBar) {
    // The bar runs on time, not on load progress: at 0.2 a second, a slider from 0 to 1 fills in
    // about 5 seconds. The scene load begins only after that.
    loadingBar->value(loadingBar->value() + 0.2f * Time::deltaTime());
    if (loadingBar->value() >= loadingBar->maxValue()) {
      startLoading = false;
      isLoadingComplete = true;
    }
  } else if (startLoading && !loadingBar) {
    // With no bar to fill, the wait ends on the first Update after StartLoad; otherwise
    // LoadSceneAsync would never get past its first loop.
    startLoading = false;
    isLoadingComplete = true;
  }
}

void MainMenuManager::AdCoins_1(int coins) { PlayerPrefHandler::AddTotalCoins(coins); }

void MainMenuManager::AdGems_1(int gems) { PlayerPrefHandler::AddTotalDiamonds(gems); }

void MainMenuManager::PlayButtonClicksfx() {
  if (buttonClickAS && buttonClickClip) buttonClickAS->PlayOneShot(buttonClickClip);
}

void MainMenuManager::PlayBikeSelectionSfx() {
  if (buttonClickAS && bikeSelectionBtn) buttonClickAS->PlayOneShot(bikeSelectionBtn);
}

void MainMenuManager::OnMainMenuPlayBtnClick() {
  PlayButtonClicksfx();
  // Offline, the main panel stays up and the connectivity panel is shown as well, so the player
  // does not reach bike selection.
  if (Services::Network().IsOnline()) {
    Show(mainMenuPanel, false);
    Show(Customization_Cam, true);
    Show(Environment_BusSeleciton, true);
    Show(playerSelectionPanel, true);
    if (playerSelection) playerSelection->CheckBusStatus();
  } else {
    Show(InternetConnectivity_Panel, true);
  }
  if (playerSelection) playerSelection->StopDialouge();
}

void MainMenuManager::OnPlayerCustomizeBtnClick() {
  PlayButtonClicksfx();
  Show(Customization_Cam, true);
  Show(playerSelectionPanel, false);
  Show(playerCustomization, true);
}

void MainMenuManager::OnPlayerCustomizationBackBtnClick() {
  PlayButtonClicksfx();
  Show(playerSelectionPanel, true);
  Show(playerCustomization, false);
}

void MainMenuManager::OnPlayerSelectionNextBtnClick() {
  PlayButtonClicksfx();
  // The shown bike is taken as the choice before its panel is hidden and before the status is
  // checked again.
  if (playerSelection) playerSelection->ChooseShownBike();
  Show(modeSlectionPanel, true);
  Show(Customization_Cam, true);
  Show(Environment_BusSeleciton, true);
  Show(playerSelectionPanel, false);
  if (playerSelection) playerSelection->CheckBusStatus();
}

void MainMenuManager::OnPlayerSelectionBackBtnClick() {
  PlayButtonClicksfx();
  Show(mainMenuPanel, true);
  Show(Customization_Cam, true);
  Show(Environment_BusSeleciton, true);
  Show(playerSelectionPanel, false);
  if (playerSelection) playerSelection->StartDialouge();
}

void MainMenuManager::OnModeSelectionNextBtn() {
  PlayButtonClicksfx();
  Show(modeSlectionPanel, false);
  // Modes 3 and 4 have no further choices and load at once. Modes 0 and 1 share one envSelection,
  // so OpenPanel is told which of the two panels it serves (true for racing) before that panel
  // appears.
  switch (modeIndex) {
    case 2: Show(StuntModeLevelPanel, true); break;
    case 3: StartLoad("Mobile Demo Scene"); break;
    case 4: StartLoad("OpenWorldMode"); break;
    case 1:
      if (envSelection) envSelection->OpenPanel(true);
      Show(envSelectionPanel_Racing, true);
      break;
    default:
      if (envSelection) envSelection->OpenPanel(false);
      Show(envSelectionPanel, true);
      break;
  }
}

void MainMenuManager::OnModeSelectionBackBtnClick() {
  PlayButtonClicksfx();
  Show(modeSlectionPanel, false);
  Show(mainMenuPanel, true);
}

void MainMenuManager::StuntLevelNextBtnClick() { StartLoad("Stunt_Levels"); }

void MainMenuManager::StuntLevelBack() {
  PlayButtonClicksfx();
  Show(StuntModeLevelPanel, false);
  Show(modeSlectionPanel, true);
}

void MainMenuManager::OnEnvSelectionNextBtnClick() {
  PlayButtonClicksfx();
  // Either environment panel may have led here, so both are hidden.
  Show(envSelectionPanel, false);
  Show(envSelectionPanel_Racing, false);
  if (modeIndex == 1) {
    // The race setup receives the bike and track before StartLoad, while this menu and its script
    // still exist.
    if (vexaMainMenu)
      vexaMainMenu->BikeRaceStartBtnClick(Lane_PlayerSelection::selectedBusIndex, EnvSelectionManager::selectedTrack);
    StartLoad("BikeRace");
  } else if (modeIndex == 0) {
    Show(HighwayTypeSelectionPanel, true);
  }
}

void MainMenuManager::OnEnvSelectionBackBtnClick() {
  PlayButtonClicksfx();
  Show(envSelectionPanel, false);
  Show(envSelectionPanel_Racing, false);
  Show(modeSlectionPanel, true);
}

void MainMenuManager::OnHighwayTypeNextBtnClick() {
  PlayButtonClicksfx();
  Show(HighwayTypeSelectionPanel, false);
  // The environment is handed to the highway side before the "GamePlay" load begins.
  HighwayMenuHandler::SetSelectedEnvironment(EnvSelectionManager::selectedEnv);
  // Indexed by _selectedRaceType, so the order must follow its values: 2 is time attack and 3 is
  // bomb. Any value outside 0 to 3 logs no event, but the load still goes ahead.
  static const char* kEvents[] = {"Race_Mode_OneWay_Selected", "Race_Mode_TwoWay_Selected",
                                  "Race_Mode_TimeAttack_Selected", "Race_Mode_BombMode_Selected"};
  int variant = HighwayType_Manager::_selectedRaceType;
  if (variant >= 0 && variant < 4) {
    if (auto* ads = MaxAdsManager::instance)
      ads->CallingFireBaseEvent(kEvents[variant]);
    else
      Services::Analytics().LogEvent(kEvents[variant]);
  }
  StartLoad("GamePlay");
}

void MainMenuManager::OnHighwayTypeBackBtnClick() {
  PlayButtonClicksfx();
  Show(HighwayTypeSelectionPanel, false);
  Show(envSelectionPanel, true);
}

void MainMenuManager::OpenWatchVideoCoins() { Show(freeCoinsPanel, true); }
void MainMenuManager::OpenWatchVideoGems() { Show(freeDiamondsPanel, true); }
void MainMenuManager::OpenWatchVideoVC() { Show(freeVCPanel, true); }

void MainMenuManager::WatchVideoAdCoins() {
  // The reward lambdas capture nothing, which lets them convert to the plain function pointer
  // WatchVideoFor takes. They pay first and check the menu afterwards, so a player who has left
  // the menu still gets the 500 coins and just misses the success panel.
  WatchVideoFor(
      [](MainMenuManager* menu) {
        PlayerPrefHandler::AddTotalCoins(500);
        if (!menu) return;
        Show(menu->coinsSuccessPanel, true);
      },
      freeCoinsPanel);
}

void MainMenuManager::WatchVideoAdDiamonds() {
  WatchVideoFor(
      [](MainMenuManager* menu) {
        PlayerPrefHandler::AddTotalDiamonds(10);
        if (!menu) return;
        Show(menu->diamondsSuccessPanel, true);
      },
      freeDiamondsPanel);
}

void MainMenuManager::WatchVideoFor(void (*reward)(MainMenuManager* menu), const Handle<GameObject>& offerPanel) {
  PlayButtonClicksfx();
  auto* ads = MaxAdsManager::instance;
  if (ads && ads->isRewardedVideoAvailable()) {
    Log::Info("VIDEO AVAILABLE");
    // A handle rather than a raw this: the video can outlast the menu, and self.get() then gives
    // the reward a null menu to test.
    Handle<MainMenuManager> self(this);
    ads->ShowRewardedVideo([self, reward] {
      // The ad service may report from its own thread.
      JobQueue::Enqueue([self, reward] { reward(self.get()); });
    });
  }
  // The offer closes straight away, whether or not a video was available. With none available,
  // nothing is paid.
  Show(offerPanel, false);
}

void MainMenuManager::OnOpenDailyRewardBtnClick() {
  PlayButtonClicksfx();
  Show(dailyRewardsPanel, true);
}

void MainMenuManager::OnCloseDailyRewardBtnClick() {
  PlayButtonClicksfx();
  // Everything that could lie beneath is hidden first, then FirstRunPanelChoice picks afresh
  // between the profile and main panels.
  Show(dailyRewardsPanel, false);
  Show(ProfilePanel, false);
  Show(mainMenuPanel, false);
  Show(SpinWheelPanel, false);
  FirstRunPanelChoice();
}

void MainMenuManager::OnLeaderboardBtnClick() { Services::Games().ShowAllLeaderboardsUI(); }

void MainMenuManager::CrossPromotionAdClick(const std::string& Link) {
  PlayButtonClicksfx();
  Services::Web().OpenURL(Link);
}

void MainMenuManager::Change_Skybox(Color sky) {
  // The sky here is a colour rather than a material; ambient follows at 2.4 intensity of a dim base.
  RenderSettings::skyColor = sky;
  // Works out to about 0.48, 0.48 and 0.528, a slightly blue grey that does not depend on the sky
  // colour passed in.
  RenderSettings::ambientLight = Color{0.2f * 2.4f, 0.2f * 2.4f, 0.22f * 2.4f, 1};
}

void MainMenuManager::StartLoad(const std::string& sceneName, bool showLoadingScreen) {
  if (showLoadingScreen) Show(loadingScreen, true);
  if (loadingBar) loadingBar->value(loadingBar->minValue());
  // Must be cleared before the coroutine starts. A true left from an earlier load would let
  // LoadSceneAsync skip the wait for the bar.
  isLoadingComplete = false;
  startLoading = true;
  loadingScene_ = sceneName;
  StartCoroutine(LoadSceneAsync(sceneName));
}

// The name is taken by value because the coroutine outlives the call: callers pass literals, whose
// temporary strings are gone by the time the bar is full.
Routine MainMenuManager::LoadSceneAsync(std::string sceneName) {
  while (!isLoadingComplete) co_await NextFrame();
  auto op = SceneManager::LoadSceneAsync(sceneName);
  // Activation is held back from the start and released once progress reaches 0.9, so the menu
  // stays on screen while the scene loads.
  op->allowSceneActivation(false);
  loading_ = op;
  while (!op->isDone()) {
    if (op->progress() >= 0.9f) op->allowSceneActivation(true);
    if (op->failed()) co_return;
    co_await NextFrame();
  }
}

std::string MainMenuManager::Describe() const {
  return "modeIndex=" + std::to_string(modeIndex) +
         " selectedStuntModeLevelIndex=" + std::to_string(selectedStuntModeLevelIndex) +
         " selectedEnv=" + std::to_string(EnvSelectionManager::selectedEnv) +
         " selectedTrack=" + std::to_string(EnvSelectionManager::selectedTrack) +
         " _selectedRaceType=" + std::to_string(HighwayType_Manager::_selectedRaceType) +
         " selectedBusIndex=" + std::to_string(Lane_PlayerSelection::selectedBusIndex) +
         " startLoading=" + (startLoading ? "true" : "false") +
         " isLoadingComplete=" + (isLoadingComplete ? "true" : "false") +
         " loading=\"" + loadingScene_ + "\"";
}
