// MainMenuManager: the main menu's controller. It owns the menu's panels and
// walks the player from the first-run profile and spin wheel through bike,
// mode and environment choice to the loading of one of the five play scenes;
// it shows the currency totals, offers coins and diamonds for rewarded
// videos and reports the leaderboard scores.
//
// The choices cross the scene change in statics that live for the process
// (`modeIndex`, `selectedStuntModeLevelIndex`, and those of the selection
// managers and the garage) and in the race preferences of the settings store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AsyncOperation;
class AudioSource;
class Slider;
class Text;
}  // namespace kick

class EnvSelectionManager;
class Lane_PlayerSelection;
class Vexa_MainMenuCustomScript;

class MainMenuManager : public kick::Behaviour {
 public:
  kick::Handle<Lane_PlayerSelection> playerSelection;
  kick::Handle<Vexa_MainMenuCustomScript> vexaMainMenu;
  kick::Handle<EnvSelectionManager> envSelection;  // the buttons of both environment panels
  kick::Handle<kick::GameObject> Environment;

  kick::Handle<kick::GameObject> mainMenuPanel, ProfilePanel, SpinWheelPanel, playerSelectionPanel,
      playerCustomization, modeSlectionPanel, envSelectionPanel, envSelectionPanel_Racing,
      HighwayTypeSelectionPanel, StuntModeLevelPanel, freeCoinsPanel, freeVCPanel, coinsSuccessPanel,
      freeDiamondsPanel, diamondsSuccessPanel, dailyRewardsPanel, InternetConnectivity_Panel, loadingScreen;

  kick::Handle<kick::Slider> loadingBar;

  int startingCoins = 500;
  int startingDiamonds = 10;

  kick::Handle<kick::AudioSource> buttonClickAS;
  kick::AudioClipPtr buttonClickClip;
  kick::AudioClipPtr bikeSelectionBtn;

  kick::Handle<kick::GameObject> Customization_Cam, Environment_BusSeleciton;

  bool startLoading = false;
  bool isLoadingComplete = false;

  // The four leaderboard ids (configuration).
  std::string oneWayLeaderboardId = "leaderboard_one_way";
  std::string twoWayLeaderboardId = "leaderboard_two_way";
  std::string bombLeaderboardId = "leaderboard_bomb";
  std::string timeAttackLeaderboardId = "leaderboard_time_attack";

  static MainMenuManager* instance;
  static int modeIndex;
  static int selectedStuntModeLevelIndex;

  ~MainMenuManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void AdCoins_1(int coins);
  void AdGems_1(int gems);

  void PlayButtonClicksfx();
  void OnbntClick() { PlayButtonClicksfx(); }
  void PlayBikeSelectionSfx();

  void OnMainMenuPlayBtnClick();
  void OnPlayerCustomizeBtnClick();
  void OnPlayerCustomizationBackBtnClick();
  void OnPlayerSelectionNextBtnClick();
  void OnPlayerSelectionBackBtnClick();
  void OnModeSelectionNextBtn();
  void OnModeSelectionBackBtnClick();
  void StuntLevelNextBtnClick();
  void StuntLevelBack();
  void OnEnvSelectionNextBtnClick();
  void OnEnvSelectionBackBtnClick();
  void OnHighwayTypeNextBtnClick();
  void OnHighwayTypeBackBtnClick();
  void OpenWatchVideoCoins();
  void OpenWatchVideoGems();
  void OpenWatchVideoVC();
  void WatchVideoAdCoins();
  void WatchVideoAdDiamonds();
  void OnOpenDailyRewardBtnClick();
  void OnCloseDailyRewardBtnClick();
  void OnLeaderboardBtnClick();
  void OnAchievementBtnClick() {}
  void CrossPromotionAdClick(const std::string& Link);
  void Change_Skybox(kick::Color sky);

  // Starts the load of a play scene behind the loading bar.
  void StartLoad(const std::string& sceneName, bool showLoadingScreen = true);

  std::string Describe() const override;

 private:
  void FirstRunPanelChoice();
  void ReportLeaderboards();
  // A video offer: asks for a video, pays `reward` on the main thread when it
  // was watched (the menu may be gone by then), and closes the offer panel.
  void WatchVideoFor(void (*reward)(MainMenuManager* menu), const kick::Handle<kick::GameObject>& offerPanel);
  kick::Routine LoadSceneAsync(std::string sceneName);
  std::shared_ptr<kick::AsyncOperation> loading_;
  std::string loadingScene_;
};
