/*
 * Runs the main menu from first start to scene load and checks what the player gets, sees and is
 * charged with along the way. Most tests set the profile flag, load the menu, walk through its
 * panels by tapping named objects, and then compare active panels, texts and stored totals.
 * Outside services are simulated: Services::Configure switches the network and the ads on or off,
 * and ServiceLog captures lines that the tests count. Time is simulated too, so waits for videos,
 * bars and sign-in are plain Step calls.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/LevelStarsManager.h"
#include "menu/PopUpManager.h"
#include "platform/Prefs.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace {

class MainMenu : public test::MenuTest {};

// The CashEarned and DiamondsEarned flags record that the starting 500 coins and 10 diamonds have
// been handed out.
TEST_F(MainMenu, FirstStartGrantsOnceAndNeverAgain) {
  LoadMenu();
  EXPECT_EQ(Prefs::GetInt("CashEarned"), 1);
  EXPECT_EQ(Prefs::GetInt("DiamondsEarned"), 1);
  EXPECT_EQ(Prefs::GetInt("ChooseControls"), 1);
  // The default of -1 tells a total that was never written from a stored 0.
  EXPECT_EQ(Prefs::GetInt("TotalCoins", -1), 500);
  EXPECT_EQ(Prefs::GetInt("TotalDiamonds", -1), 10);
  // A profile is due: the form shows and the main menu stays hidden.
  EXPECT_TRUE(Active("ProfilePanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));

  // Both changes are traps for a second grant: it would raise 42 again or bring the deleted
  // diamonds key back. The missing key also shows that the grant goes by its flags and not by
  // whether a total exists.
  PlayerPrefHandler::SetTotalCoins(42);
  Prefs::DeleteKey("TotalDiamonds");
  Prefs::SetInt("ProfileCreated", 1);
  Restart();
  LoadMenu();
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 42);
  EXPECT_FALSE(Prefs::HasKey("TotalDiamonds"));
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("ProfilePanel"));
  EXPECT_EQ(Obj("CoinsText")->GetComponent<Text>()->text(), "42");
}

TEST_F(MainMenu, PlayWithoutInternetShowsOnlyTheNoInternetPanel) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  // The connection drops only after the menu has loaded, so it is the Play button that has to
  // notice.
  Services::Configure("online", "false");
  Tap("OnMainMenuPlayBtnClick");
  EXPECT_TRUE(Active("InternetConnectivity_Panel"));
  EXPECT_FALSE(Active("playerSelectionPanel"));
  // The notice lies over the main menu, which stays active beneath it.
  EXPECT_TRUE(Active("mainMenuPanel"));
  // While offline the services' own no-internet notice comes up over every
  // screen within a second; back online it goes within a second, and only
  // then can the menu's panel be closed by a finger.
  Step(1.1f);
  EXPECT_EQ(EventSystem::CoveredBy(*Obj("InternetConnectivity_PanelClose")),
            "InternetConnectivity_PanelClose is covered by NoInternetPanel");
  Services::Configure("online", "true");
  Step(1.1f);
  Tap("InternetConnectivity_PanelClose");
  Tap("OnMainMenuPlayBtnClick");
  EXPECT_TRUE(Active("playerSelectionPanel"));
  EXPECT_FALSE(Active("mainMenuPanel"));
}

TEST_F(MainMenu, OffersPayOnlyForAWatchedVideo) {
  Prefs::SetInt("ProfileCreated", 1);
  // With no rewarded ad to be had, the offer closes when tapped. The coins must still be the 500
  // of the first start after ten seconds, and no success panel may show.
  Services::Configure("ads.fill.rewarded", "false");
  LoadMenu();
  Tap("OpenWatchVideoCoins");
  EXPECT_TRUE(Active("freeCoinsPanel"));
  Tap("WatchVideoAdCoins");
  EXPECT_FALSE(Active("freeCoinsPanel"));
  Step(10);
  EXPECT_EQ(PlayerPrefHandler::GetTotalCoins(), 500);
  EXPECT_FALSE(Active("coinsSuccessPanel"));

  Services::Configure("ads.fill.rewarded", "true");
  Restart();
  LoadMenu();
  Tap("OpenWatchVideoGems");
  Tap("WatchVideoAdDiamonds");
  Step(10);
  // The first start gave 10 diamonds and the watched video adds 10.
  EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), 20);
  EXPECT_TRUE(Active("diamondsSuccessPanel"));
  EXPECT_EQ(Obj("DiamondsText")->GetComponent<Text>()->text(), "20");
}

TEST_F(MainMenu, LoadsWaitForTheBarAndTheVariantIsLoggedOncePerNext) {
  Prefs::SetInt("ProfileCreated", 1);
  // With an empty scene builder the load itself takes no time, so whatever delay is left comes
  // from the loading bar.
  SceneManager::Register("GamePlay", [] {});  // a scene that loads at once
  LoadMenu();
  ServiceLog::Capture capture;
  Tap("OnMainMenuPlayBtnClick");
  Tap("nextBtn");
  Tap("ModeSelectionManager.OnModeBtnClick0");
  Tap("OnModeSelectionNextBtn");
  Tap("OnEnvSelectionNextBtnClick");
  Tap("HighwayType_Manager.OnModeBtnClick1");
  Tap("OnHighwayTypeNextBtnClick");
  int logged = 0;
  // rfind with position 0 matches only at the start of the line, and the comparison adds 1 for a
  // match and 0 otherwise.
  for (auto& l : capture.Lines()) logged += l.rfind("event Race_Mode_TwoWay_Selected", 0) == 0;
  EXPECT_EQ(logged, 1);
  // The menu is still the active scene after 4.8 seconds and has given way after 5.3, so the bar
  // holds the load back for about five seconds.
  Step(4.8f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  Step(0.5f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
}

TEST_F(MainMenu, PopupsActOncePerPress) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  ServiceLog::Capture capture;
  // Counts from the start of the capture, so the numbers add up over the test: 0 after No, 1 after
  // rating, 2 after the privacy policy.
  auto opened = [&] {
    int n = 0;
    for (auto& l : capture.Lines()) n += l.rfind("service browser open", 0) == 0;
    return n;
  };
  Tap("rateUsButton");
  EXPECT_TRUE(Active("PopUp"));
  EXPECT_EQ(Obj("heading")->GetComponent<Text>()->text(), "RATE US");
  EXPECT_EQ(Obj("description")->GetComponent<Text>()->text(), "Would You Like To Rate This Game?");
  Tap("no");
  EXPECT_FALSE(Active("PopUp"));
  EXPECT_EQ(opened(), 0);
  Tap("rateUsButton");
  Tap("yes");
  EXPECT_FALSE(Active("PopUp"));
  EXPECT_EQ(opened(), 1);

  Tap("privacyButton");
  EXPECT_EQ(Obj("heading")->GetComponent<Text>()->text(), "PRIVACY POLICY");
  Tap("yes");
  EXPECT_EQ(opened(), 2);

  Tap("exitButton");
  EXPECT_EQ(Obj("heading")->GetComponent<Text>()->text(), "EXIT GAME");
  Tap("no");
  // Quitting is only a request noted by the engine, so the test can look at it after both answers
  // and carry on.
  EXPECT_FALSE(engine->QuitRequested());
  Tap("exitButton");
  Tap("yes");
  EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(MainMenu, StarCrateOpensOnceWhenEnoughStars) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  auto* crate = FindObjectOfType<LevelStarsManager>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(Obj("starsCollectedText")->GetComponent<Text>()->text(), "0 / 30");
  // Tap answers with the reason when it is refused: with 0 of 30 stars the crate cannot be
  // pressed.
  EXPECT_EQ(EventSystem::Tap(*Obj("crateBtn")), "crateBtn is not interactable");

  // With nothing to collect the crate is claimable at once.
  Restart();
  // The short load lets the test lower the target to 0 early; the two seconds after that let the
  // crate become ready.
  LoadMenu(0.1f);
  FindObjectOfType<LevelStarsManager>()->totalStars = 0;
  Step(2);
  EXPECT_TRUE(Active("shineIcon"));
  Tap("crateBtn");
  // The 10 diamonds of the first start and 50 from the crate.
  EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), 60);
  EXPECT_EQ(Obj("descriptionText")->GetComponent<Text>()->text(), "Congratulations! You Got 50 Diamonds");
  EXPECT_FALSE(Active("shineIcon"));
  // A second tap on the claimed crate must be refused, whatever the reason given.
  EXPECT_NE(EventSystem::Tap(*Obj("crateBtn")), "");
  EXPECT_EQ(Obj("DiamondsText")->GetComponent<Text>()->text(), "60");
  EXPECT_EQ(Obj("diamondRewardImage")->GetComponent<Image>()->sprite, "Reward_50 Diamonds");

  // The claim is kept: the next start offers that fill no more, and a call
  // that slips past the button pays nothing.
  Restart();
  LoadMenu(0.1f);
  auto* again = FindObjectOfType<LevelStarsManager>();
  again->totalStars = 0;
  Step(2);
  EXPECT_FALSE(Active("shineIcon"));
  EXPECT_EQ(EventSystem::Tap(*Obj("crateBtn")), "crateBtn is not interactable");
  // Called directly, past the disabled button: the handler has to check the claim itself, or the
  // total would go from 60 to 110 here.
  again->OnStarCrateBtnClick();
  EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), 60);
  // The next fill of stars is claimable again.
  again->totalStars = 30;
  // Sixty stars against a target of 30 are more than one fill, so a new reward is due although one
  // was claimed before. The fill is started by hand and given 15 seconds, and the total goes from
  // 60 to 110.
  again->starsCollected = 60;
  again->startStarFill = true;
  Step(15);
  EXPECT_TRUE(Active("shineIcon"));
  Tap("crateBtn");
  EXPECT_EQ(PlayerPrefHandler::GetTotalDiamonds(), 110);
}

TEST_F(MainMenu, StuntPanelBackLeavesOnlyTheModePanel) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  Tap("OnMainMenuPlayBtnClick");
  Tap("nextBtn");
  // Mode 2 leads straight to the stunt levels, so none of the environment or highway panels may
  // come up on the way.
  Tap("ModeSelectionManager.OnModeBtnClick2");
  Tap("OnModeSelectionNextBtn");
  EXPECT_TRUE(Active("StuntModeLevelPanel"));
  for (auto* p : {"envSelectionPanel", "envSelectionPanel_Racing", "HighwayTypeSelectionPanel", "modeSlectionPanel"})
    EXPECT_FALSE(Active(p)) << p;
  Tap("StuntLevelBack");
  EXPECT_TRUE(Active("modeSlectionPanel"));
  for (auto* p : {"StuntModeLevelPanel", "envSelectionPanel", "mainMenuPanel", "playerSelectionPanel"})
    EXPECT_FALSE(Active(p)) << p;
  // A mode outside 0..4 on the environment panel's Next shows nothing.
  MainMenuManager::modeIndex = 7;
  // Next is called directly with a mode set by hand. An unknown mode has to fall through without
  // opening the highway panel.
  MainMenuManager::instance->OnEnvSelectionNextBtnClick();
  EXPECT_FALSE(Active("HighwayTypeSelectionPanel"));
}


TEST_F(MainMenu, EachEnvironmentPanelKeepsItsOwnChoice_FromTheFirstWhenOpened) {
  Prefs::SetInt("ProfileCreated", 1);
  LoadMenu();
  Tap("OnMainMenuPlayBtnClick");
  Tap("nextBtn");
  Tap("ModeSelectionManager.OnModeBtnClick1");
  Tap("OnModeSelectionNextBtn");
  // Index 3 exists among the tracks but not among the environments, so a choice carried over from
  // one panel to the other would be out of range there.
  Tap("EnvSelectionManager.OnModeBtnClick3");  // the fourth track
  EXPECT_EQ(EnvSelectionManager::selectedTrack, 3);
  Tap("OnEnvSelectionBackBtnClick");
  Tap("ModeSelectionManager.OnModeBtnClick0");
  Tap("OnModeSelectionNextBtn");
  // The environment panel opens on its first entry, with that entry highlighted, whatever was
  // picked among the tracks.
  EXPECT_EQ(EnvSelectionManager::selectedEnv, 0);
  auto* env = MainMenuManager::instance->envSelection.get();
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(env->highlighters[0]->activeSelf());
  env->OnModeBtnClick(3);  // no fourth environment: not a choice
  EXPECT_EQ(EnvSelectionManager::selectedEnv, 0);
  Tap("OnEnvSelectionNextBtnClick");
  Tap("OnHighwayTypeNextBtnClick");
  // The environment must also reach the highway side unchanged once both Next buttons have been
  // pressed.
  EXPECT_EQ(HighwayMenuHandler::SelectedEnvironment(), 0);
}

TEST_F(MainMenu, Leaderboards_GetThePlayersStoredBests_NothingForAVariantNeverPlayed) {
  Prefs::SetInt("ProfileCreated", 1);
  Prefs::SetInt("bestScoreOneWay", 1234);
  Prefs::SetInt("bestScoreBomb", 77);
  auto& games = Services::Games();
  // Sign-in takes simulated time and has to be finished before the menu loads, since it is by
  // loading the menu that the stored bests are sent to the leaderboards.
  games.Activate();
  games.Authenticate(nullptr);
  Step(1.1f);
  ASSERT_TRUE(games.IsAuthenticated());
  LoadMenu();
  auto* menu = MainMenuManager::instance;
  EXPECT_EQ(games.BestScore(menu->oneWayLeaderboardId), 1234);
  EXPECT_EQ(games.BestScore(menu->bombLeaderboardId), 77);
  // Nothing was stored for these two variants, so their boards stay at 0 while the other two hold
  // 1234 and 77.
  EXPECT_EQ(games.BestScore(menu->twoWayLeaderboardId), 0);
  EXPECT_EQ(games.BestScore(menu->timeAttackLeaderboardId), 0);
}

}  // namespace
