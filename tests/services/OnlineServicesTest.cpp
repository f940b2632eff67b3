// Remote configuration and launch tiers, sign-in and leaderboards, the social
// SDK, notification permissions, the no-internet panel, the impression service.
#include <limits>

#include "ServicesFixture.h"
#include "content/ServicesContent.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/Permissions.h"
#include "platform/services/SocialSdk.h"
#include "services/Facebook_Init.h"
#include "services/FirebaseManager.h"
#include "services/InternetCheck.h"
#include "services/NotificationPermission.h"
#include "services/PlayGamesManager.h"
#include "services/SolarEngineIntergration.h"

using namespace kick;
using namespace kick::test;

namespace {

// Starts the online service objects against simulated services, lets simulated time pass and
// checks stored values, ad flags and two logs: LogCapture for the game's own lines,
// ServiceLog::Capture for calls that reached a service. Make creates the object under test; where
// intervals or flags matter, MakeAds(false) runs first so that the ad objects exist before remote
// values arrive. Relaunch swaps the engine but keeps the Prefs store, which lets launch counts
// build up. It also resets the services, so settings needed afterwards must be set again.
class Online : public ServicesTest {
 protected:
  template <class T>
  T* Make(const std::string& name = "Online") {
    // The scope is local, so it has ended by the time the caller holds the pointer and steps the
    // engine.
    BuildScope b;
    return GameObject::Create(name)->AddComponent<T>();
  }
  // A fresh launch of the game on the same device (the settings store stays).
  void Relaunch() {
    // The old engine goes first; assigning the new one directly would construct it while the old
    // one still existed.
    engine.reset();
    // Jobs queued in the old run must not be carried into the new engine.
    JobQueue::Clear();
    engine = std::make_unique<Engine>();
    // Read before the reset, which would put the machine's own memory size back; the simulated
    // device keeps its size across launches.
    auto memory = Services::Memory().SystemMemorySizeMB();
    Services::ResetToDefaults();
    Set("memory-mb", std::to_string(memory));
  }
};

}  // namespace

// PlayerSession rises by one per launch and stops at 3, so four launches give 1, 2, 3, 3. Each
// tier reads its own pair of remote keys.
TEST_F(Online, LaunchTiers_1_2_3_PickTheirIntervals) {
  Set("remote-config.Min_Ads_Interval", "11");
  Set("remote-config.Force_Ad_Interval", "61");
  Set("remote-config.Min_Ads_Interval_Second", "12");
  Set("remote-config.Forced_Ad_Interval_Second", "62");
  Set("remote-config.Min_Ads_Interval_Third", "13.7");  // truncated to whole seconds
  Set("remote-config.Forced_Ad_Interval_Third", "63");
  struct Tier {
    int tier, adsTimer, gamePlay;
  };
  for (Tier t : {Tier{1, 11, 61}, Tier{2, 12, 62}, Tier{3, 13, 63}, Tier{3, 13, 63}}) {
    SCOPED_TRACE(t.tier);
    // false skips the wait for the ads to load, so the remote values arrive during the Step below.
    MakeAds(false);
    Make<FirebaseManager>();
    LogCapture log;
    Step(2);
    EXPECT_EQ(Prefs::GetInt("PlayerSession"), t.tier);
    EXPECT_EQ(timer->AdsTimer, t.adsTimer);
    EXPECT_EQ(timer->GamePlayAdInterval, t.gamePlay);
    EXPECT_TRUE(log.Contains("Fetching data..."));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready for use. Last fetch time "));
    Relaunch();
    // Relaunch has dropped the remote settings, so they are set again for the next pass.
    Set("remote-config.Min_Ads_Interval", "11");
    Set("remote-config.Force_Ad_Interval", "61");
    Set("remote-config.Min_Ads_Interval_Second", "12");
    Set("remote-config.Forced_Ad_Interval_Second", "62");
    Set("remote-config.Min_Ads_Interval_Third", "13.7");
    Set("remote-config.Forced_Ad_Interval_Third", "63");
  }
}

// A remote value given in a script or the simulated services' file is not
// always UTF-8; it is stored (with a replacement character), never fatal.
TEST_F(Online, RemoteValueThatIsNotUtf8_IsTakenNotFatal) {
  // 0xE9 announces a longer UTF-8 sequence, but the text ends there. The next value puts 0xFF, a
  // byte UTF-8 does not use, inside a JSON array, so both plain and parsed values are covered.
  EXPECT_EQ(Services::Configure("remote-config.Greeting", "caf\xe9"), "");
  EXPECT_EQ(Services::Configure("remote-config.Greeting", "[\"\xff\"]"), "");
}

TEST_F(Online, UnexpectedStoredTier_IsReportedAsAnInvalidSession) {
  Prefs::SetInt("PlayerSession", -5);  // a damaged store: -5 + 1 is no tier
  MakeAds(false);
  Make<FirebaseManager>();
  LogCapture log;
  Step(2);
  EXPECT_TRUE(log.Contains("Invalid user session"));
  // 30 and 120 are what the timer holds when no remote value reaches it, as in the offline test
  // below.
  EXPECT_EQ(timer->AdsTimer, 30);
  EXPECT_EQ(timer->GamePlayAdInterval, 120);
}

TEST_F(Online, RemoteFlags_ReachTheAdManagers_AndAreLoggedAsTrueOrFalse) {
  Set("remote-config.show_mainmenu_inter", "true");
  Set("remote-config.can_show_appopen", "false");
  Set("remote-config.show_admob_adaptive_banner", "true");
  // The shipped value of this key is true, so can_show_admob_inter reading false below shows that
  // the key was really removed.
  Set("remote-config.profile_inter_ad", "none");
  MakeAds(false);
  Make<FirebaseManager>();
  LogCapture log;
  Step(2);
  EXPECT_TRUE(ads->CanShowMenuInter);
  EXPECT_FALSE(ads->CanShowAnyAppOpen);
  EXPECT_TRUE(ads->CanShowPauseInter);  // the shipped server value
  EXPECT_TRUE(admob->isShowAdaptiveBannerAd);
  EXPECT_FALSE(admob->can_show_admob_inter);  // missing key reads false
  // Flags are logged with a capital letter, True or False, unlike the lower-case values given
  // above.
  EXPECT_TRUE(log.Contains("menu Inter Value: True"));
  EXPECT_TRUE(log.Contains("Appopen Value: False"));
}

TEST_F(Online, MissingForcedInterval_GivesZeroSeconds) {
  Set("remote-config.Force_Ad_Interval", "none");
  MakeAds(false);
  Make<FirebaseManager>();
  Step(2);
  // A missing key reads as 0, and that 0 replaces the timer's own 120 instead of leaving it in
  // place.
  EXPECT_EQ(timer->GamePlayAdInterval, 0);
}

TEST_F(Online, OutOfRangeIntervals_StopAtTheLimitsOfWholeSeconds) {
  Set("remote-config.Min_Ads_Interval", "1e12");
  Set("remote-config.Force_Ad_Interval", "-1e12");
  MakeAds(false);
  Make<FirebaseManager>();
  Step(2);
  // 1e12 is far above 2147483647, the largest 32-bit int, so the value is held at the limit;
  // converting it directly would be undefined in C++.
  EXPECT_EQ(timer->AdsTimer, std::numeric_limits<int>::max());
  EXPECT_EQ(timer->GamePlayAdInterval, std::numeric_limits<int>::min());
  Relaunch();
  // The inner quotes make this a JSON string. This is the second launch, so tier 2 reads the
  // _Second key, and a value that is not a number ends up as 0.
  Set("remote-config.Min_Ads_Interval_Second", "\"nan\"");
  MakeAds(false);
  Make<FirebaseManager>();
  Step(2);
  EXPECT_EQ(Prefs::GetInt("PlayerSession"), 2);
  EXPECT_EQ(timer->AdsTimer, 0);
}

TEST_F(Online, OfflineOrSmallAtStart_NeverStartsTheService_DefaultsStay) {
  for (const char* fault : {"online", "memory-mb"}) {
    SCOPED_TRACE(fault);
    // Clears the fault of the previous pass. The store is kept, yet PlayerSession still reads 0
    // because neither pass gets as far as counting a launch.
    Relaunch();
    Set(fault, std::string(fault) == "online" ? "false" : "2000");
    ServiceLog::Capture service;
    MakeAds(false);
    Make<FirebaseManager>();
    Step(3);
    // The condition is tested only at the start, so coming back online later must not start the
    // service.
    Set("online", "true");
    Step(3);
    EXPECT_EQ(service.Count("service analytics"), 0);
    EXPECT_EQ(service.Count("service remote-config"), 0);
    EXPECT_EQ(Prefs::GetInt("PlayerSession"), 0);
    EXPECT_EQ(timer->AdsTimer, 30);
    EXPECT_EQ(timer->GamePlayAdInterval, 120);
    EXPECT_FALSE(ads->CanShowMenuInter);
  }
}

// The first three cases stop at the dependency check, the last two at the fetch. In all five, no
// remote value may be applied.
TEST_F(Online, StartUpFaults_AreLoggedAndStopTheFetch) {
  struct Case {
    const char* key;
    const char* value;
    const char* logged;  // "" = stops silently
  };
  for (Case c : {Case{"analytics.dependencies", "cancelled", "Firebase initialization was canceled"},
                 Case{"analytics.dependencies", "failed", "Firebase initialization encountered an error: "},
                 Case{"analytics.dependencies", "unavailable", ""},
                 Case{"remote-config.fetch", "failure", "FetchComplete was unsuccessful\nLastFetchStatus: Failure"},
                 Case{"remote-config.fetch", "unfinished", "Retrieval hasn't finished."}}) {
    SCOPED_TRACE(c.value);
    Relaunch();
    Set(c.key, c.value);
    LogCapture log;
    MakeAds(false);
    Make<FirebaseManager>();
    Step(2);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_FALSE(log.Contains("Remote data loaded"));
    // A launch is counted only once remote data has loaded, so a failed start does not use up a
    // tier.
    EXPECT_EQ(Prefs::GetInt("PlayerSession"), 0);
    EXPECT_FALSE(ads->CanShowAnyAppOpen);
  }
}

TEST_F(Online, Messaging_LogsTokenArrivalWithoutTheToken_AndMessages) {
  // No ad objects are made here, so the manager also has to get through its start without them.
  Make<FirebaseManager>();
  LogCapture log;
  Step(2);
  EXPECT_TRUE(log.Contains("Token Received"));
  Set("messaging.message", "Ride today!");
  Frames(2);
  EXPECT_TRUE(log.Contains("Notification Received Ride today!"));
  EXPECT_TRUE(Services::Configure("ads.close", "now") != "");
}

TEST_F(Online, SignIn_After4Seconds_ThenScoresAndBoards) {
  ServiceLog::Capture service;
  LogCapture log;
  auto* games = Make<PlayGamesManager>();
  EXPECT_EQ(PlayGamesManager::instance, games);
  // Posted before sign-in, the score is refused with a log line at once, without waiting for a
  // frame.
  games->PostScore(100, LeaderboardMode::oneway);
  EXPECT_TRUE(log.Contains("Cannot post score: not signed in to Play Games"));
  Step(3.9f);
  EXPECT_FALSE(games->isGPGSInitialized);
  // 3.9 + 0.2 = 4.1 seconds, just past the 4-second delay. This only starts the service; the
  // sign-in answer comes within the next second or so.
  Step(0.2f);
  EXPECT_TRUE(games->isGPGSInitialized);
  Step(1.1f);
  EXPECT_TRUE(log.Contains("Play Games sign-in successful"));
  games->PostScore(4200, LeaderboardMode::bomb_attack);
  Step(0.5f);
  EXPECT_TRUE(log.Contains("Score posted to leaderboard: bomb_attack"));
  EXPECT_EQ(Services::Games().BestScore(ServicesConfig::Get().leaderboardBomb), 4200);
  games->ShowSpecificLeaderboard(LeaderboardMode::twoway);
  games->ShowLeaderboard();
  EXPECT_TRUE(service.Contains("service games show leaderboard " + ServicesConfig::Get().leaderboardTwoWay));
  EXPECT_TRUE(service.Contains("service games show leaderboards"));
  // 7 is outside the known modes and falls back to the one-way board.
  EXPECT_EQ(PlayGamesManager::GetLeaderboardIdForMode(static_cast<LeaderboardMode>(7)), ServicesConfig::Get().leaderboardOneWay);
}

TEST_F(Online, FailedSignIn_IsNotRetried_AndSkipsEveryBoardCall) {
  Set("games.sign-in", "failure");
  ServiceLog::Capture service;
  LogCapture log;
  auto* games = Make<PlayGamesManager>();
  // Five times the 4-second delay, which leaves ample room for a second attempt to show up.
  Step(20);
  EXPECT_TRUE(log.Contains("Play Games sign-in failed"));
  EXPECT_EQ(Lines(service, "service games sign-in"), 1);
  games->PostScore(1, LeaderboardMode::twoway);
  games->ShowLeaderboard();
  // One line from PostScore and one from ShowLeaderboard.
  EXPECT_EQ(log.Count("not signed in to Play Games"), 2);
  EXPECT_EQ(service.Count("service games show"), 0);
}

TEST_F(Online, SmallDevice_NeverStartsSignInOrTheSocialSdk) {
  Set("memory-mb", "1500");
  ServiceLog::Capture service;
  LogCapture log;
  Make<PlayGamesManager>();
  Make<Facebook_Init>("Social");
  // Well past both delayed starts, 4 seconds for sign-in and 8 for the social SDK, so the zero
  // counts are not just a matter of time.
  Step(20);
  EXPECT_TRUE(log.Contains("Play Games not initialized due to low memory: 1500 MB"));
  EXPECT_EQ(service.Count("service games"), 0);
  EXPECT_EQ(service.Count("service social"), 0);
}

TEST_F(Online, SocialSdk_StartsAfter8SecondsAndTwoFrames_ThenActivates) {
  ServiceLog::Capture service;
  Make<Facebook_Init>();
  Step(7.9f);
  EXPECT_EQ(service.Count("service social init"), 0);
  // Brings the total to 8.1 seconds, which also leaves time for the extra frames after the
  // 8-second wait.
  Step(0.2f);
  EXPECT_EQ(service.Count("service social init"), 1);
  Step(1);
  EXPECT_TRUE(service.Contains("service social activate"));

  // Failing to start is logged.
  Relaunch();
  Set("social.init", "failure");
  LogCapture log;
  Make<Facebook_Init>();
  Step(10);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(Online, NotificationPermissions_AskedOnce_WaitUntilGrantedLater) {
  Set("permissions", "later");
  Set("permissions.later-seconds", "3");
  ServiceLog::Capture service;
  Make<NotificationPermission>();
  Frames(1);
  EXPECT_EQ(service.Count("service permissions request android.permission.POST_NOTIFICATIONS"), 1);
  EXPECT_EQ(service.Count("service permissions request android.permission.BROADCAST_CLOSE_SYSTEM_DIALOGS"), 1);
  // The grant comes 3 seconds after the request, so 5 seconds covers it. The count of 2 below
  // shows that waiting does not ask again.
  Step(5);
  EXPECT_TRUE(Services::Permission().HasUserAuthorizedPermission(NotificationPermission::PostNotifications));
  EXPECT_EQ(service.Count("service permissions request"), 2);

  // Already granted: nothing is asked.
  Relaunch();
  // Relaunch put the permission setting back to its default, which is granted. A new capture
  // leaves out the two requests of the first run.
  ServiceLog::Capture again;
  Make<NotificationPermission>();
  Frames(2);
  EXPECT_EQ(again.Count("service permissions request"), 0);
}

TEST_F(Online, NoInternetPanel_ShowsWithinASecondOfLosingReachability_AndHidesWhenItReturns) {
  BuildServiceObjects();
  Frames(1);
  auto* check = InternetCheck::instance;
  ASSERT_NE(check, nullptr);
  auto* panel = check->InternetPanel.get();
  ASSERT_NE(panel, nullptr);
  Step(3);
  EXPECT_FALSE(panel->activeSelf());
  Set("online", "false");
  // Slightly more than one second, so a check made once a second has to fall inside it.
  Step(1.02f);
  EXPECT_TRUE(panel->activeSelf());
  Set("online", "true");
  Step(1.02f);
  EXPECT_FALSE(panel->activeSelf());

  // It keeps watching in a paused game.
  Time::timeScale(0);
  // With the time scale at 0 the panel must appear just as quickly, so the check cannot be
  // counting scaled time.
  Set("online", "false");
  Step(1.02f);
  EXPECT_TRUE(panel->activeSelf());
  Time::timeScale(1);

  // Disabled, it stops.
  Set("online", "true");
  check->enabled(false);
  check->OnDisable();
  Step(3);
  // The panel was showing when the check was disabled. A check still running would have hidden it
  // now that the device is online again.
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Online, SecondAnalytics_StartsAfter2Seconds_WithTheConfiguredKeys) {
  ServiceLog::Capture service;
  LogCapture log;
  auto* solar = Make<SolarEngineIntergration>();
  // Set before the delayed start, so the value can still reach the init call, where it appears as
  // debug=true.
  solar->IsDebugAble = true;
  Frames(1);
  EXPECT_EQ(solar->AppId, ServicesConfig::Get().impressionsAppIdAndroid);
  EXPECT_EQ(solar->UserCode, ServicesConfig::Get().impressionsUserCode);
  Step(1.9f);
  EXPECT_EQ(service.Count("service impressions"), 0);
  // 1.9 seconds plus the first frame was too early; this step crosses the 2-second mark.
  Step(0.2f);
  EXPECT_TRUE(service.Contains("service impressions pre-init"));
  EXPECT_TRUE(service.Contains("service impressions init debug=true"));
  Step(1);
  EXPECT_TRUE(log.Contains("SolarEngine distinct id: sim-"));
}

TEST_F(Online, BootObjects_AreMadeOnce) {
  {
    BuildScope b;
    BuildServiceObjects();
    BuildOnlineServiceObjects();
  }
  // The first round ran inside a BuildScope and this one does not; either way the builders must
  // notice what already exists.
  BuildServiceObjects();
  BuildOnlineServiceObjects();
  Frames(1);
  EXPECT_EQ(FindObjectsOfType<MaxAdsManager>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<InternetCheck>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<FirebaseManager>(true).size(), 1u);
  ASSERT_NE(MaxAdsManager::instance, nullptr);
  EXPECT_TRUE(MaxAdsManager::instance->adloadingImage);
  EXPECT_TRUE(MaxAdsManager::instance->admobAdsManager);
  EXPECT_NE(TimerClass::instance, nullptr);
}
