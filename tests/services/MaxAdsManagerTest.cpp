// The ad manager on the simulated ad services: start-up, fallbacks, back-off,
// full-screen ads and the background, rewards, banners, revenue, pacing.
#include <atomic>

#include "ServicesFixture.h"
#include "platform/Time.h"
#include "services/TimerAd_GamePlay.h"

using namespace kick;
using namespace kick::test;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AdsManager : public ServicesTest {};

// Steps frame by frame until `done` or `seconds` pass; true when done.
template <class F>
bool StepUntil(ServicesTest& t, F done, float seconds) {
  // Time is counted in simulated frames of 1/60 second, so 20 seconds are about 1200 steps,
  // however fast the machine is. The condition is called before each of them, which lets callers
  // do per-frame bookkeeping inside it.
  for (float waited = 0; waited < seconds; waited += 1.0f / 60) {
    if (done()) return true;
    Engine::Get().Step(1.0f / 60);
  }
  // Asked once more, so that a condition met by the very last frame still counts.
  return done();
}

}  // namespace

TEST_F(AdsManager, Start_InitialisesThenLoadsEveryFormat) {
  // Both captures are opened before the manager is made, as the lines looked for below are written
  // during its start.
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  EXPECT_TRUE(ads->isMaxSdkInitialized);
  EXPECT_TRUE(log.Contains("All Adsss Loaded"));
  EXPECT_TRUE(service.Contains("service ads consent true"));
  EXPECT_TRUE(service.Contains("service ads do-not-sell false"));
  auto& a = Services::Ads();
  // Walks over pointers to the id fields: three interstitial units, two rewarded ones and one
  // app-open, each of which must be ready without a request from the test.
  for (auto* unit : {&ids().max_AppOpen_AdUnitId, &ids().max_Interstitial_AdUnitId, &ids().max_BackFill_Interstitial_AdUnitId,
                     &ids().max_Forced_Interstitial_AdUnitId, &ids().max_Rewarded_AdUnitId, &ids().BackFill_max_Rewarded_AdUnitId})
    EXPECT_TRUE(a.IsReady(*unit)) << *unit;
  EXPECT_TRUE(service.Contains("service ads create banner " + ids().max_RightBanner_AdUnitId));
  EXPECT_TRUE(service.Contains("service ads create banner " + ids().max_LeftBanner_AdUnitId));
  EXPECT_TRUE(service.Contains("service ads create mrec " + ids().max_MrecBanner_AdUnitId));
  EXPECT_EQ(ads->maxAdIds.max_Interstitial_AdUnitId, "and-inter");  // from content/services.json
  // The service key never reaches a log line.
  for (auto& line : service.Lines()) EXPECT_EQ(line.find(ads->maxSdkKey), std::string::npos) << line;
}

TEST_F(AdsManager, SecondInstance_DestroysItsOwnObject) {
  MakeAds();
  auto* second = GameObject::Create("Another");
  second->AddComponent<MaxAdsManager>();
  // The duplicate needs a frame before it is gone from the scene; the shared instance must still
  // be the first manager.
  Frames(1);
  EXPECT_EQ(MaxAdsManager::instance, ads);
  EXPECT_EQ(GameObject::Find("Another"), nullptr);
}

TEST_F(AdsManager, LowMemoryDevice_NeverLoadsOrShowsAnAd) {
  // Just under 2 GB, which is 2048 MB.
  Set("memory-mb", "2047");
  ServiceLog::Capture service;
  MakeAds();
  // Set so that the missing resume interstitial further down is due to the memory and not to this
  // flag.
  ads->CanShowMenuInter = true;
  ads->ShowInterstitial();
  ads->ShowForcedInterstitial();
  ads->ShowAppOpenAd(true);
  ads->ShowRewardedVideo([] { FAIL() << "no reward on a small device"; });
  ads->ShowBanner();
  ads->Show_SecBanner();
  ads->ShowMRec();
  admob->ShowAdmobInterstitial();
  // A trip to the home screen and back, which on a larger device would bring up an interstitial.
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  Step(10);
  EXPECT_FALSE(ads->isRewardedVideoAvailable());
  // Even the notice that no video is available stays away, though a rewarded video was asked for
  // twice.
  EXPECT_FALSE(notAvailable->activeSelf());
  EXPECT_EQ(ads->systemMemory, 2047);
  EXPECT_FALSE(ads->isMaxSdkInitialized);
  for (auto& line : service.Lines()) {
    EXPECT_EQ(line.find("service ads"), std::string::npos) << line;
    EXPECT_EQ(line.find("service admob"), std::string::npos) << line;
  }
  // The addresses still work on any device.
  ads->OpenPrivacyPolicy();
  EXPECT_TRUE(service.Contains("service browser open " + ads->privacyUrl));
}

TEST_F(AdsManager, InterstitialLoadFailures_RetryAfter2_4_8Seconds_ASuccessResetsTheBackOff) {
  // With loads answering at once, the gaps measured below are the back-off and nothing else.
  Set("ads.latency", "0");
  ServiceLog::Capture service;
  MakeAds();
  const std::string load = "service ads load interstitial and-inter";
  std::vector<float> loads;
  // Compares the number of matching log lines with the times noted so far and adds the current
  // time for each new one. It has to run every frame, or a load is noted later than it happened.
  auto track = [&] {
    while (static_cast<int>(loads.size()) < Lines(service, load)) loads.push_back(Time::unscaledTime());
  };
  track();
  // Drops the load made at start-up. The times and the log must be emptied together, because track
  // works from the difference of their counts.
  loads.clear();
  service.Clear();

  // The shown interstitial closes and its reload finds no ad, three times in a row.
  Set("ads.fill.unit.and-inter", "false");
  ads->ShowInterstitial();
  // Twenty seconds hold the ad itself, the reload and the retries 2, 6 and 14 seconds after it.
  // The one after that is due 30 seconds after the reload and falls outside.
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    track();
  }
  ASSERT_EQ(loads.size(), 4u);  // the reload and three retries
  // The reload counts as the first failure and the retries as three more, which makes the next
  // delay 2^4 = 16 seconds.
  EXPECT_EQ(ads->interstitialRetryAttempt, 4);  // the third retry failed too
  EXPECT_NEAR(loads[1] - loads[0], 2, 0.1);
  EXPECT_NEAR(loads[2] - loads[1], 4, 0.1);
  EXPECT_NEAR(loads[3] - loads[2], 8, 0.1);

  // The next retry, 16 seconds on, finds one.
  Set("ads.fill.unit.and-inter", "true");
  // The condition also notes new loads, so times go on being recorded while it waits.
  ASSERT_TRUE(StepUntil(*this, [&] { track(); return loads.size() == 5u; }, 20));
  EXPECT_NEAR(loads[4] - loads[3], 16, 0.1);
  // Gives the answer to the load time to arrive and reset the counter.
  Frames(2);
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_TRUE(Services::Ads().IsReady("and-inter"));

  // After a success the back-off starts from 2 seconds again.
  Set("ads.fill.unit.and-inter", "false");
  ads->ShowInterstitial();
  // The sixth load is the reload after the ad closes; the seventh is its first retry, and their
  // gap is the delay under test.
  ASSERT_TRUE(StepUntil(*this, [&] { track(); return loads.size() == 6u; }, 10));
  ASSERT_TRUE(StepUntil(*this, [&] { track(); return loads.size() == 7u; }, 10));
  EXPECT_NEAR(loads[6] - loads[5], 2, 0.1);
}

TEST_F(AdsManager, EveryInterstitialFailingAtOnce_KeepsOneRetryPending) {
  Set("ads.latency", "0");
  Set("ads.fill.interstitial", "false");
  ServiceLog::Capture service;
  MakeAds(false);
  Step(300);
  // Three units fail together each round; the retries must not multiply.
  EXPECT_LE(service.Count("service ads load interstitial"), 3 * 10);
}

// More than one unit of each format fails in every round. The gaps must still be 2, 4 and 8, so a
// round may raise the attempt count by one and not once per unit.
TEST_F(AdsManager, NoFillForAnyUnit_InterstitialsAndRewardedRetryAfter2_4_8Seconds) {
  Set("ads.latency", "0");
  Set("ads.fill.interstitial", "false");
  Set("ads.fill.rewarded", "false");
  ServiceLog::Capture service;
  const std::vector<std::string> load = {"service ads load interstitial and-inter", "service ads load rewarded and-rewarded"};
  std::vector<std::vector<float>> loads(load.size());
  MakeAds(false);
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    // One list of times per format, filled in the same frame, since the two back-offs run side by
    // side.
    for (size_t k = 0; k < load.size(); ++k)
      while (static_cast<int>(loads[k].size()) < Lines(service, load[k])) loads[k].push_back(Time::unscaledTime());
  }
  for (size_t k = 0; k < load.size(); ++k) {
    SCOPED_TRACE(load[k]);
    ASSERT_GE(loads[k].size(), 4u);  // the first load and three retries
    EXPECT_NEAR(loads[k][1] - loads[k][0], 2, 0.1);
    EXPECT_NEAR(loads[k][2] - loads[k][1], 4, 0.1);
    EXPECT_NEAR(loads[k][3] - loads[k][2], 8, 0.1);
  }
}

TEST_F(AdsManager, RetryDelay_StopsGrowingAt64Seconds) {
  Set("ads.latency", "0");
  Set("ads.fill.interstitial", "false");
  LogCapture log;
  MakeAds(false);
  // The next failure makes this 10, and 2^10 would be 1024 seconds; the cap holds the exponent at
  // 6, which is 64 seconds.
  ads->interstitialRetryAttempt = 9;
  Step(1);
  EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: NoFill"));
  EXPECT_TRUE(ads->IsInvoking("LoadMaxInterstitial"));
  Step(63);
  EXPECT_TRUE(ads->IsInvoking("LoadMaxInterstitial"));  // 64 s, not 2^10
}

TEST_F(AdsManager, ShowInterstitial_FallsBackToTheBackfill_ThenReportsNeither) {
  struct Case {
    bool primary, backfill;
    const char* shown;  // unit that shows, or "" for none
  };
  for (Case c : {Case{true, true, "and-inter"}, Case{false, true, "and-inter-backfill"}, Case{false, false, ""}}) {
    SCOPED_TRACE(c.shown);
    // Drops the settings of the previous case, so every Set has to come after it, the memory size
    // included.
    Services::ResetToDefaults();
    // The old engine goes before the new one is built, so two never exist side by side.
    engine.reset();
    engine = std::make_unique<Engine>();
    Set("memory-mb", "8192");
    Set("ads.fill.unit.and-inter", c.primary ? "true" : "false");
    Set("ads.fill.unit.and-inter-backfill", c.backfill ? "true" : "false");
    LogCapture log;
    ServiceLog::Capture service;
    MakeAds();
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Inter Adsss Show"));
    // Tests the first character: an empty string means that no ad is expected.
    if (*c.shown) {
      EXPECT_EQ(Lines(service, std::string("service ads show interstitial ") + c.shown), 1);
      // The backfill's id begins with the primary's, so the total is checked too: one ad in all,
      // whichever unit it was.
      EXPECT_EQ(service.Count("service ads show interstitial"), 1);
      EXPECT_TRUE(cover->activeSelf());
      // The counter marks an ad of our own as being up, so that the return from it is not taken
      // for a return from the home screen.
      EXPECT_EQ(ads->appOpenAdCounter, 1);
    } else {
      EXPECT_TRUE(log.Contains("Interstitial Not Ready"));
      EXPECT_TRUE(log.Contains("BackFill Interstitial Not Ready"));
      EXPECT_EQ(service.Count("service ads show"), 0);
      EXPECT_FALSE(cover->activeSelf());
    }
  }
}

TEST_F(AdsManager, Offline_SkipsFullScreenAdsAndBannersSilently_RewardedShowsTheNotAvailableScreen) {
  ServiceLog::Capture service;
  LogCapture log;
  MakeAds();
  // Switched off after start-up, when the ads have already loaded, so the silence comes from the
  // connection and not from a lack of ads.
  Set("online", "false");
  service.Clear();
  ads->ShowInterstitial();
  ads->ShowAppOpenAd(true);
  ads->ShowBanner();
  ads->Show_SecBanner();
  ads->ShowMRec();
  EXPECT_EQ(service.Count("service ads show"), 0);
  EXPECT_FALSE(log.Contains("Inter Adsss Show"));
  bool paid = false;
  // Of these requests only the rewarded one tells the player, who asked for the video and would
  // otherwise see nothing happen.
  ads->ShowRewardedVideo([&] { paid = true; });
  EXPECT_TRUE(notAvailable->activeSelf());
  EXPECT_TRUE(log.Contains("Internet Not Connected"));
  Step(10);
  EXPECT_FALSE(paid);
}

TEST_F(AdsManager, FullScreenAd_SendsTheAppToTheBackgroundWhileItShows_ThenResetsBothTimers) {
  MakeAds();
  auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
  TimerAd_GamePlay* gameplay;
  {
    BuildScope b;
    gameplay = GameObject::Create("GameplayTimer")->AddComponent<TimerAd_GamePlay>();
  }
  Frames(1);
  // Far from zero, so that the reset after the ad is plain to see.
  gameplay->elapsedTime = 40;
  ads->ShowInterstitial();
  Step(1);
  // A single pause: showing the ad sends the app to the background once.
  EXPECT_EQ(probe->calls, std::vector<bool>{true});
  EXPECT_TRUE(Services::Screen().fullScreen.showing);
  EXPECT_EQ(Services::Screen().fullScreen.unitId, "and-inter");
  EXPECT_TRUE(cover->activeSelf());
  Step(5);
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Services::Screen().fullScreen.showing);
  EXPECT_FALSE(cover->activeSelf());
  // Closing the ad shuts the app-open timer's gate and sets its count back, so an app-open ad
  // cannot follow straight on.
  EXPECT_FALSE(timer->canShowAd());
  EXPECT_EQ(timer->elapsedTime(), 0);
  EXPECT_LT(gameplay->elapsedTime, 5);  // counted from 0 again
  EXPECT_EQ(ads->appOpenAdCounter, 0);  // the return from our own ad cleared it
  Step(1);
  EXPECT_TRUE(Services::Ads().IsReady("and-inter"));  // loaded again
}

TEST_F(AdsManager, RewardedVideo_WatchedToTheEndPaysOnceOnTheMainThread_ClosedEarlyPaysNothing) {
  struct Case {
    const char* outcome;
    int paid;
  };
  for (Case c : {Case{"completed", 1}, Case{"closed-early", 0}}) {
    SCOPED_TRACE(c.outcome);
    Services::ResetToDefaults();
    engine.reset();
    engine = std::make_unique<Engine>();
    // The reset above clears this too, and without enough memory the manager would not load any
    // ad.
    Set("memory-mb", "8192");
    Set("ads.rewarded.outcome", c.outcome);
    MakeAds();
    int paid = 0;
    std::thread::id payer;
    ASSERT_TRUE(ads->isRewardedVideoAvailable());
    // The reward may be decided on another thread of the service; noting the thread shows that the
    // action itself is brought back to the main one.
    ads->ShowRewardedVideo([&] {
      ++paid;
      payer = std::this_thread::get_id();
    });
    Step(10);
    EXPECT_EQ(paid, c.paid);
    // Without a payment the id was never assigned, so there is nothing to compare.
    if (paid) {
      EXPECT_EQ(payer, mainThread);
    }
    // When the video paid, the stored action must have been emptied; the case that is closed early
    // is not held to this.
    EXPECT_FALSE(ads->RewardedAd_SuccessCallBackAction && c.paid);
    EXPECT_FALSE(cover->activeSelf());
    // A second long wait, to catch a reward that is delivered again later.
    Step(10);
    EXPECT_EQ(paid, c.paid);  // never twice
  }
}

TEST_F(AdsManager, RewardedVideo_ClosedByTheViewerBeforeItsEnd_GrantsNothing) {
  MakeAds();
  int paid = 0;
  ads->ShowRewardedVideo([&] { ++paid; });
  // Two seconds in, the video is up but has not reached its end.
  Step(2);
  EXPECT_TRUE(Services::CloseFullScreenAd());
  Step(5);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(Services::Screen().fullScreen.showing);
  // A new request replaces the pending action; that one is watched to the end.
  Step(1);
  // Adds 10 where the first action adds 1, so the total tells which of them ran: 11 would mean
  // that the abandoned request was paid as well.
  ads->ShowRewardedVideo([&] { paid += 10; });
  Step(6);
  EXPECT_EQ(paid, 10);
}

TEST_F(AdsManager, SecondRewardedRequestWhileOneShows_IsRefusedAndTheShowingVideoStillPays) {
  MakeAds();
  ASSERT_TRUE(Services::Ads().IsReady(ids().BackFill_max_Rewarded_AdUnitId));  // something the request could show
  LogCapture log;
  // Separate counters, because the refused request could go wrong in two ways: by paying itself,
  // or by replacing the action of the video on screen.
  int first = 0;
  int second = 0;
  ads->ShowRewardedVideo([&] { ++first; });
  Step(1);
  ads->ShowRewardedVideo([&] { ++second; });
  EXPECT_TRUE(log.Contains("Rewarded video already showing"));
  Step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Once it has closed, a request is served again.
  ads->ShowRewardedVideo([&] { ++second; });
  Step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsManager, RewardedVideo_PrimaryThenBackfill_ThenNeitherLoadsBothAgain) {
  Set("ads.fill.unit.and-rewarded", "false");
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  int paid = 0;
  ads->ShowRewardedVideo([&] { ++paid; });
  EXPECT_TRUE(log.Contains("Rewarded_1 Not Available"));
  EXPECT_TRUE(service.Contains("service ads show rewarded and-rewarded-backfill"));
  // Set while the backfill is on screen: that video still plays and pays, but the load after it
  // fails.
  Set("ads.fill.rewarded", "false");
  Step(6);
  EXPECT_EQ(paid, 1);
  Step(1);  // the backfill could not load again
  // Emptied so that the load lines looked for below can only come from the request that finds
  // nothing.
  log.Clear();
  service.Clear();
  // The question has a visible effect: with no video ready it also opens the notice screen.
  EXPECT_FALSE(ads->isRewardedVideoAvailable());
  EXPECT_TRUE(notAvailable->activeSelf());
  ads->ShowRewardedVideo([&] { ++paid; });
  EXPECT_TRUE(log.Contains("Rewarded_2 Not Available"));
  // A request that finds neither video asks for both again instead of leaving that to the retry
  // timer.
  EXPECT_TRUE(service.Contains("service ads load rewarded and-rewarded"));
  EXPECT_TRUE(service.Contains("service ads load rewarded and-rewarded-backfill"));
}

TEST_F(AdsManager, RewardedDisplayFailure_TakesTheCoverDown_AndDropsThePendingReward) {
  // The ad loads normally and fails only when it is put on screen, so the cover and the counter
  // are already set and have to be taken back.
  Set("ads.display.rewarded", "fail");
  LogCapture log;
  MakeAds();
  int paid = 0;
  ads->ShowRewardedVideo([&] { ++paid; });
  Step(1);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: "));
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(ads->appOpenAdCounter, 0);
  // If the action stayed behind, a later video could pay for this one.
  EXPECT_FALSE(ads->RewardedAd_SuccessCallBackAction);
  Step(10);
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsManager, AppOpen_10SecondsAfterAnInterstitialIsRefused_TheLaunchRequestNever) {
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  // Launch: nothing has shown yet, the timer starts open.
  ads->ShowAppOpenAd(true);
  EXPECT_TRUE(service.Contains("service ads show app-open and-app-open"));
  Step(6);

  // An interstitial closes; ten seconds later an app-open request is turned away.
  ads->ShowInterstitial();
  Step(6);
  // Ticks the timer by hand, one call per second, so ten seconds count without running the engine.
  for (int i = 0; i < 10; ++i) timer->Tick();
  log.Clear();
  service.Clear();
  ads->ShowAppOpenAd(false);
  EXPECT_FALSE(log.Contains("AppOpen Adsss Show"));
  EXPECT_EQ(service.Count("service ads show"), 0);

  // From 30 seconds on it goes through.
  for (int i = 0; i < 20; ++i) timer->Tick();
  ads->ShowAppOpenAd(false);
  EXPECT_TRUE(log.Contains("AppOpen Adsss Show"));
  EXPECT_TRUE(service.Contains("service ads show app-open and-app-open"));
}

TEST_F(AdsManager, AppOpen_RoutedToTheSecondNetworkWhenConfigured) {
  ServiceLog::Capture service;
  MakeAds();
  // The switch changes which network shows the ad; the cover and the counter are handled just as
  // for the first one.
  admob->isShowAdmobAppOpenAd = true;
  ads->ShowAppOpenAd(true);
  EXPECT_TRUE(service.Contains("service admob show app-open and-second-app-open"));
  EXPECT_EQ(ads->appOpenAdCounter, 1);
  EXPECT_TRUE(cover->activeSelf());
  Step(6);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(ads->appOpenAdCounter, 0);
  Step(1);
  EXPECT_TRUE(admob->appOpenAd && admob->appOpenAd->CanShow());  // destroyed and loaded again
}

TEST_F(AdsManager, ReturnFromOwnRewardedVideo_ShowsNoResumeInterstitial_ReturnFromTheHomeScreenDoes) {
  ServiceLog::Capture service;
  MakeAds();
  // Interstitials on return are allowed, so their absence after the video comes from the counter
  // alone.
  ads->CanShowMenuInter = true;
  ads->ShowRewardedVideo([] {});
  Step(7);
  EXPECT_EQ(service.Count("service ads show interstitial"), 0);
  EXPECT_EQ(ads->appOpenAdCounter, 0);

  // The player leaves for the home screen and comes back.
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  EXPECT_EQ(service.Count("service ads show interstitial"), 1);
  Step(7);  // that interstitial closes; its own return shows nothing more
  // Still one: if the resume interstitial took its own closing for a return, it would bring up
  // another without end.
  EXPECT_EQ(service.Count("service ads show interstitial"), 1);
  EXPECT_EQ(ads->appOpenAdCounter, 0);
}

TEST_F(AdsManager, InterstitialTurnedAwayWhileARewardedVideoShows_TheVideosReturnStillShowsNoResumeInterstitial) {
  ServiceLog::Capture service;
  MakeAds();
  ads->CanShowMenuInter = true;
  ads->ShowRewardedVideo([] {});
  Step(1);
  // A refused ad must leave the state of the showing one alone. Were the counter set back here,
  // the video's return would look like one from the home screen and bring up an interstitial.
  ads->ShowInterstitial();  // the service refuses it: our video is still up
  Step(1);
  EXPECT_TRUE(service.Contains("service ads display failed interstitial and-inter"));
  EXPECT_EQ(ads->appOpenAdCounter, 1);
  // The cover belongs to the video now, so the refusal may not take it down either.
  EXPECT_TRUE(cover->activeSelf());
  Step(6);  // the video closes
  EXPECT_EQ(service.Count("service ads show interstitial"), 0);
  EXPECT_EQ(ads->appOpenAdCounter, 0);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(AdsManager, ReturnFromTheHomeScreen_WithoutMenuInterstitials_ShowsNone_NorDuringTheSplash) {
  ServiceLog::Capture service;
  MakeAds();
  // Two separate reasons for showing nothing: first the menu flag is off, then it is on but the
  // splash is running.
  for (bool splash : {false, true}) {
    ads->isSplashScreen = splash;
    ads->CanShowMenuInter = splash;  // allowed during the splash, still ignored there
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    EXPECT_EQ(service.Count("service ads show interstitial"), 0) << splash;
    EXPECT_EQ(ads->appOpenAdCounter, 0) << splash;
  }
}

TEST_F(AdsManager, LaunchAppOpenClosingDuringTheSplash_TheFirstReturnFromTheHomeScreenIsARealOne) {
  ServiceLog::Capture service;
  MakeAds();
  ads->isSplashScreen = true;
  ads->ShowAppOpenAd(true);
  // The counter has to be cleared on this return even though the splash ignores it otherwise; left
  // at 1, it would swallow the player's first real return.
  Step(7);  // the app-open ad closes while the splash still runs
  EXPECT_FALSE(Services::Screen().fullScreen.showing);
  EXPECT_EQ(ads->appOpenAdCounter, 0);

  ads->isSplashScreen = false;  // the menu is up
  ads->CanShowMenuInter = true;
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  EXPECT_EQ(service.Count("service ads show interstitial"), 1);
}

TEST_F(AdsManager, ResumeInterstitialNotReady_TheNextReturnIsStillARealOne) {
  Set("ads.fill.interstitial", "false");
  MakeAds();
  ads->CanShowMenuInter = true;
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  // If the attempt left a 1 behind with no ad up, the next return would be taken for the end of an
  // ad and skipped.
  EXPECT_EQ(ads->appOpenAdCounter, 0);
}

TEST_F(AdsManager, Banners_ShowHideAndComeBackFromTheBackground) {
  MakeAds();
  // Network and unit together, so a strip from the wrong network does not pass for the right one.
  auto strips = [] {
    std::vector<std::string> out;
    for (auto& s : Services::Screen().strips) out.push_back(s.network + ":" + s.unitId);
    return out;
  };
  ads->ShowBanner();
  ads->Show_SecBanner();
  EXPECT_EQ(strips(), (std::vector<std::string>{"primary:and-banner-left", "primary:and-banner-right"}));
  engine->SendApplicationPause(true);
  // Everything is taken down at once when the app leaves, and the manager must remember what was
  // up to restore it.
  EXPECT_TRUE(strips().empty());
  engine->SendApplicationPause(false);
  EXPECT_EQ(strips().size(), 2u);

  // With an MREC up the second banner stays away, and the MREC comes back with the player.
  ads->Hide_SecBanner();
  // Set by hand here; in the game the MREC placeholder raises it. It is this flag that keeps the
  // second banner away.
  ads->isMrecBannerActive = true;
  ads->ShowMRec();
  ads->Show_SecBanner();
  EXPECT_EQ(strips(), (std::vector<std::string>{"primary:and-banner-right", "primary:and-mrec"}));
  engine->SendApplicationPause(true);
  EXPECT_TRUE(strips().empty());
  engine->SendApplicationPause(false);
  // The same strips as before the pause: the second banner, asked for while the MREC was up, must
  // not slip in on the return.
  EXPECT_EQ(strips(), (std::vector<std::string>{"primary:and-banner-right", "primary:and-mrec"}));
}

TEST_F(AdsManager, AdaptiveBannerAndMrec_ComeFromTheSecondNetwork) {
  LogCapture log;
  MakeAds();
  admob->isShowAdaptiveBannerAd = true;
  admob->isShowAdmobMrecBannerAd = true;
  ads->ShowBanner();
  ads->Show_SecBanner();
  ads->ShowMRec();
  // The strips of this network are looked at after a second, which gives them time to load.
  Step(1);
  std::vector<std::string> got;
  for (auto& s : Services::Screen().strips) got.push_back(s.network + ":" + AdFormatName(s.format) + ":" + s.unitId);
  // Three calls but two strips: with the adaptive banner on, the call for the second banner is
  // logged and puts up no strip of its own.
  EXPECT_EQ(got, (std::vector<std::string>{"second:banner:and-second-banner-right", "second:mrec:and-second-mrec"}));
  EXPECT_TRUE(log.Contains("Banner_1 Adsss Show"));
  EXPECT_TRUE(log.Contains("Banner_2 Adsss Show"));
  EXPECT_TRUE(log.Contains("MREC Adsss Show"));
  ads->HideBanner();
  ads->HideMRec();
  EXPECT_TRUE(Services::Screen().strips.empty());
}

TEST_F(AdsManager, TabletBannerAtBottomCentre_IsAdaptiveWithAFixedWidth) {
  Set("ads.tablet", "true");
  Set("ads.density", "2");
  ServiceLog::Capture service;
  {
    // Built by hand, because the position has to be set before the manager starts and creates its
    // banners.
    BuildScope b;
    auto* g = GameObject::Create("AdsManager");
    ads = g->AddComponent<MaxAdsManager>();
    // The value for bottom centre, the place at which a tablet gets the adaptive banner.
    ads->max_RightBanner_AdPosition = 7;
  }
  Step(2);
  EXPECT_TRUE(service.Contains("service ads create banner and-banner-right position=7"));
  EXPECT_TRUE(service.Contains("service ads banner and-banner-right adaptive_banner=false"));
  EXPECT_TRUE(service.Contains("service ads banner and-banner-right width=500"));
  // The setting is first switched off and later on for the same unit; these checks ask that both
  // lines exist, not in which order.
  EXPECT_TRUE(service.Contains("service ads banner and-banner-right adaptive_banner=true"));
  // The left banner keeps its own position, so it gets no adaptive setting at all.
  EXPECT_FALSE(service.Contains("service ads banner and-banner-left adaptive_banner"));
}

TEST_F(AdsManager, Revenue_IsReportedToBothAnalyticsServices) {
  // Revenue for a single impression; the first service wants it per thousand, so 0.004 x 1000 = 4
  // is the ecpm below, while the event carries the plain value.
  Set("ads.revenue", "0.004");
  ServiceLog::Capture service;
  MakeAds();
  ads->ShowInterstitial();
  Step(1);
  EXPECT_TRUE(service.Contains("service impressions ad platform=SimNetwork mediation=primary type=3 ecpm=4 currency=USD"));
  EXPECT_TRUE(service.Contains(
      "event ad_impression ad_platform=PrimaryMediation ad_source=SimNetwork ad_unit_name=and-inter ad_format=interstitial "
      "value=0.004 currency=USD"));

  LogCapture log;
  Set("impressions.fail", "true");
  // Lets the first ad close and its successor load, so that the second request has something to
  // show.
  Step(6);
  ads->ShowInterstitial();
  Step(1);
  EXPECT_TRUE(log.Contains("Error sending impression data: "));
  // Both ads are counted here, so a failure in one analytics service does not keep the event from
  // the other.
  EXPECT_EQ(service.Count("event ad_impression ad_platform=PrimaryMediation ad_source=SimNetwork ad_unit_name=and-inter "), 2);
}

TEST_F(AdsManager, SecondNetworkRevenue_ReportsMicrosAsEcpm) {
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  admob->ShowAdmobInterstitial();
  Step(1);
  // Micros are millionths, so ecpm is micros / 1,000,000 x 1000, or micros / 1000: an ecpm of 2
  // means 2000 micros for the impression.
  EXPECT_TRUE(service.Contains("service impressions ad platform=SecondNetwork mediation=custom type=3 ecpm=2 currency=USD"));
  EXPECT_TRUE(log.Contains("Ad impression tracked successfully."));
}

TEST_F(AdsManager, FirebaseEventNames_AreCheckedBeforeTheyAreSent) {
  ServiceLog::Capture service;
  MakeAds(false);
  struct Case {
    std::string name;
    bool sent;
  };
  // The two long names sit on either side of the limit: 40 characters pass and 41 do not. The
  // others that are refused are empty or contain a hyphen, a space or a letter outside ASCII.
  for (auto& c : {Case{"MainMenuStarted", true}, Case{"a_1", true}, Case{std::string(40, 'x'), true}, Case{"", false},
                  Case{std::string(41, 'x'), false}, Case{"bad-name", false}, Case{"two words", false}, Case{"caf\xc3\xa9", false}}) {
    service.Clear();
    ads->CallingFireBaseEvent(c.name);
    // For the empty name this looks for the bare word "event ", so it also shows that no event of
    // another name was sent instead.
    EXPECT_EQ(service.Count("event " + c.name), c.sent ? 1 : 0) << c.name;
  }
}

TEST_F(AdsManager, Addresses_OpenTheConfiguredWebPages) {
  ServiceLog::Capture service;
  MakeAds(false);
  ads->OpenRateUs();
  ads->OpenMoreGames();
  ads->OpenPrivacyPolicy();
  auto& c = ServicesConfig::Get();
  // The rating page is the store's details address with the package name put on the end.
  EXPECT_TRUE(service.Contains("service browser open " + c.playStoreDetailsUrl + c.androidPackage));
  EXPECT_TRUE(service.Contains("service browser open " + c.moreGamesPlaystoreUrl));
  EXPECT_TRUE(service.Contains("service browser open " + c.privacyUrl));

  LogCapture log;
  // Not a web address: the browser service refuses it, and the manager has to log the refusal.
  ads->privacyUrl = "javascript:alert(1)";
  ads->OpenPrivacyPolicy();
  EXPECT_TRUE(service.Contains("service browser refused javascript:alert(1)"));
  EXPECT_TRUE(log.Contains("Refused to open a non-web address"));
}

TEST_F(AdsManager, SecondNetworkInterstitial_RespectsItsFlag_ReloadsWhenNotReady_AndAfterClosing) {
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  // The ad is loaded by now, so it is the flag alone that holds it back.
  admob->can_show_admob_inter = false;
  admob->ShowAdmobInterstitial();
  EXPECT_EQ(service.Count("service admob show"), 0);

  admob->can_show_admob_inter = true;
  admob->ShowAdmobInterstitial();
  EXPECT_TRUE(service.Contains("service admob show interstitial and-second-inter"));
  EXPECT_TRUE(cover->activeSelf());
  admob->ShowAdmobInterstitial();  // used up while it shows
  EXPECT_TRUE(log.Contains("Interstitial not ready, reloading..."));
  Step(6);
  EXPECT_FALSE(cover->activeSelf());
  // The pointer is tested first, since it may be empty while the next ad is being made.
  EXPECT_TRUE(admob->interstitialAd && admob->interstitialAd->CanShow());
}

TEST_F(AdsManager, SecondNetworkFullScreenAds_ClosingResetsTheAppOpenTimer) {
  MakeAds();
  admob->isShowAdmobAppOpenAd = true;
  for (bool appOpen : {true, false}) {
    SCOPED_TRACE(appOpen);
    // Put into the opposite of the expected state before each ad, so the second pass cannot
    // succeed on what the first one left.
    timer->canShowAd(true);
    timer->elapsedTime(40);
    if (appOpen)
      ads->ShowAppOpenAd(true);
    else
      admob->ShowAdmobInterstitial();
    Step(7);
    EXPECT_FALSE(timer->canShowAd());
    EXPECT_EQ(timer->elapsedTime(), 0);
  }
}

TEST_F(AdsManager, SecondNetworkAdFailingToShow_TheNextReturnFromTheHomeScreenIsARealOne) {
  ServiceLog::Capture service;
  Set("admob.display.interstitial", "fail");
  Set("admob.display.app-open", "fail");
  MakeAds();
  ads->CanShowMenuInter = true;
  admob->isShowAdmobAppOpenAd = true;
  // Two different ads fail one after the other; each has to take back what it added to the
  // counter, and 0 is the sum of both.
  ads->ShowAppOpenAd(true);
  admob->ShowAdmobInterstitial();
  Step(1);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(ads->appOpenAdCounter, 0);  // nothing went up
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  // A real return shows its interstitial, which it would not if a failed ad had left the counter
  // raised.
  EXPECT_EQ(service.Count("service ads show interstitial"), 1);
}

TEST_F(AdsManager, SecondNetworkFullScreenAdsOffline_AreSkippedSilently) {
  MakeAds();  // loaded while online
  admob->isShowAdmobAppOpenAd = true;
  Set("online", "false");
  ServiceLog::Capture service;
  ads->ShowAppOpenAd(true);
  // Goes straight to the second network's manager, which has to check the connection itself.
  admob->ShowAdmobInterstitial();
  Step(1);
  EXPECT_EQ(service.Count("service admob show"), 0);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(ads->appOpenAdCounter, 0);
}

TEST_F(AdsManager, SecondNetworkWithoutStartStatus_LogsTheFailureAndLoadsNothing) {
  Set("admob.init", "no-status");
  LogCapture log;
  ServiceLog::Capture service;
  MakeAds();
  EXPECT_FALSE(admob->isAdmobSdkInit);
  EXPECT_TRUE(log.Contains("Admob initialization failed"));
  EXPECT_EQ(service.Count("service admob load"), 0);
  // The ids are chosen before the network answers, so this line appears even when the start fails.
  EXPECT_TRUE(log.Contains("Using Interstitial Ad ID: and-second-inter"));
}

TEST_F(AdsManager, SecondNetworkTestAds_ReplaceAndTrimTheUnitIds) {
  {
    BuildScope b;
    auto* g = GameObject::Create("AdsManager");
    ads = g->AddComponent<MaxAdsManager>();
    admob = g->AddComponent<AdmobAdsManager>();
    // Spaces on both sides and a line break, as come with a pasted id; an id sent like that would
    // match no unit.
    admob->admobAndroidIDs.admob_Interstitial_ad = "  padded-id \n";
  }
  LogCapture log;
  Frames(1);
  EXPECT_EQ(admob->admobAdIds.admob_Interstitial_ad, "padded-id");
  EXPECT_TRUE(log.Contains("Using Interstitial Ad ID: padded-id"));

  engine.reset();
  engine = std::make_unique<Engine>();
  {
    BuildScope b;
    // The second network's manager is built alone this time, so it has to start without the main
    // ad manager beside it.
    admob = GameObject::Create("Admob")->AddComponent<AdmobAdsManager>();
    admob->enableTestAds = true;
  }
  Frames(1);
  // With test ads on, the configured ids give way to the network's own test id for the format.
  EXPECT_EQ(admob->admobAdIds.admob_Interstitial_ad, Services::SecondAds().TestUnitId(AdFormat::Interstitial));
}
