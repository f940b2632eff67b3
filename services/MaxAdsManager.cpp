/*
 * Loads, shows and paces the game's ads through the primary ad service, handing some formats to a
 * second network when its manager asks for that. Awake registers the single instance, Start reads
 * the memory size, registers the notifications and starts the service, and the first loads follow
 * once it reports ready. Notifications come back through OnMain, which reloads units, grants
 * rewards and reports revenue on the main loop. Full-screen ads share the loading cover and
 * appOpenAdCounter, which OnApplicationPause uses to tell the end of our own ad from a real return
 * to the game.
 */
#include "services/MaxAdsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/Screen.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/ImpressionAnalytics.h"
#include "platform/services/Services.h"
#include "services/AdmobAdsManager.h"
#include "services/ServicesConfig.h"
#include "services/TimerAd_GamePlay.h"
#include "services/TimerClass.h"

using namespace kick;

MaxAdsManager* MaxAdsManager::instance = nullptr;

namespace {

// The ad services report on their own thread: whatever a notification does to
// the game runs on the main loop, and only while the manager is still alive.
template <class F>
void OnMain(const Handle<MaxAdsManager>& self, F&& work) {
  // The handle is resolved when the job runs, not when it is queued, so a manager destroyed in
  // between turns the job into a no-op. Code placed in a notification outside OnMain would run on
  // the service's thread and race with the main loop.
  JobQueue::Enqueue([self, work = std::forward<F>(work)]() mutable {
    if (auto* m = self.get()) work(*m);
  });
}

// The result goes out as adType in ReportRevenue. A format outside the switch gets 0, the same as
// app open, so a new format needs its own case here.
int ImpressionType(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return 0;
    case AdFormat::Rewarded: return 1;
    case AdFormat::Interstitial: return 3;
    case AdFormat::Banner: return 5;
    case AdFormat::Mrec: return 10;
  }
  return 0;
}

// Seconds to wait after the given number of failures in a row: 1 gives 2, 3 gives 8, and 6 or more
// gives 64. Callers raise their counter first, so the shortest wait is 2 seconds.
double RetryDelay(int attempts) { return std::pow(2.0, std::min(6, attempts)); }

}  // namespace

// The settings are copied in at construction, so they are filled before Awake. The Android ids are
// only a starting value for maxAdIds; Start picks again once selectedPlatform has its final
// setting.
MaxAdsManager::MaxAdsManager() {
  auto& c = ServicesConfig::Get();
  maxSdkKey = c.maxSdkKey;
  maxAndroidIDs = c.maxAndroidIDs;
  maxIosIDs = c.maxIosIDs;
  maxAdIds = maxAndroidIDs;
  androidAdMobAppId = c.androidAdMobAppId;
  iosAdMobAppId = c.iosAdMobAppId;
  moreGamesPlaystoreUrl = c.moreGamesPlaystoreUrl;
  moreGamesApplestoreUrl = c.moreGamesApplestoreUrl;
  privacyUrl = c.privacyUrl;
}

// The engine tears down without OnDestroy: the registration must not outlive us.
MaxAdsManager::~MaxAdsManager() {
  if (instance == this) instance = nullptr;
}

// --- start-up -----------------------------------------------------------------

void MaxAdsManager::Awake() {
  // A duplicate leaves before it changes the screen, the log or the registration. Its other entry
  // points compare against instance too, because Destroy need not take effect at once.
  if (instance && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
  Screen::sleepTimeout(SleepTimeout::NeverSleep);
  Log::SetEnabled(logsEnabled);
  // While this is set, OnApplicationPause neither touches the banners nor starts an interstitial;
  // it only clears the counter on return.
  isSplashScreen = true;
  // Looked up only when nothing was assigned. Without a second manager, AdaptiveBanner and
  // AdmobMrec answer false and everything goes to the primary service.
  if (!admobAdsManager) admobAdsManager = GetComponent<AdmobAdsManager>();
}

void MaxAdsManager::Start() {
  if (instance != this) return;
  maxAdIds = selectedPlatform == 1 ? maxIosIDs : maxAndroidIDs;
  // Until this line runs systemMemory is 0, so LowMemory() is true and show or load calls made
  // earlier do nothing. The test is strict: with the default threshold 2048 MB passes and 2047
  // does not.
  systemMemory = Services::Memory().SystemMemorySizeMB();
  // A device this small never loads or shows an ad.
  if (LowMemory() || initStarted_) return;
  initStarted_ = true;
  auto& ads = Services::Ads();
  ads.SetHasUserConsent(true);
  ads.SetDoNotSell(false);
  // Registered before Initialize, so that the first load results already have their handlers.
  RegisterNotifications();
  Handle<MaxAdsManager> self(this);
  // The completion may arrive on another thread, so the first loads go through the job queue like
  // the other notifications.
  ads.Initialize(maxSdkKey, [self] { OnMain(self, [](MaxAdsManager& m) { m.OnSdkInitialized(); }); });
}

// The comparison matters: a duplicate being destroyed must not clear the pointer to the manager
// that stays.
void MaxAdsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MaxAdsManager::RegisterNotifications() {
  Handle<MaxAdsManager> self(this);
  auto& ads = Services::Ads();

  // These handlers serve all three interstitial units and ignore the unit id. A load of any one of
  // them therefore resets the shared attempt count, and the next failure waits 2 seconds again.
  AdCallbacks inter;
  inter.loaded = [self](const std::string&, const AdInfo&) {
    OnMain(self, [](MaxAdsManager& m) {
      m.interstitialRetryAttempt = 0;
      Log::Info("Interstitial loaded");
    });
  };
  inter.loadFailed = [self](const std::string&, const AdError& error) {
    OnMain(self, [error](MaxAdsManager& m) {
      Log::Info("Interstitial failed to load with error code: " + AdErrorCodeName(error.code));
      // One retry reloads every interstitial that is not ready, so the units
      // failing together share it rather than multiplying the retries; they
      // count as one failure too, or the back-off would grow three steps at a
      // time. Back off: 2, 4, 8, 16, 32, then 64 seconds at most.
      if (m.IsInvoking("LoadMaxInterstitial")) return;
      m.interstitialRetryAttempt++;
      // The name is the key that IsInvoking checks above, so the two strings must stay the same.
      // If they differed, each failing unit would schedule its own retry.
      m.Invoke("LoadMaxInterstitial", static_cast<float>(RetryDelay(m.interstitialRetryAttempt)), [&m] { m.LoadMaxInterstitial(); });
    });
  };
  inter.displayFailed = [self](const std::string&, const AdError& error, const AdInfo&) {
    OnMain(self, [error](MaxAdsManager& m) {
      Log::Info("Interstitial failed to display with error code: " + std::to_string(error.code));
      // Cover and counter are settled first, then the units are refilled. The reload is harmless
      // for units still loaded, since LoadMaxInterstitial skips the ready ones.
      m.OnFullScreenDisplayFailed(error);
      m.LoadMaxInterstitial();
    });
  };
  inter.hidden = [self](const std::string&, const AdInfo&) {
    // Closing is the moment to refill: the unit just shown is used up, and the load now gives the
    // next request something to show.
    OnMain(self, [](MaxAdsManager& m) {
      m.OnFullScreenClosed();
      m.LoadMaxInterstitial();
    });
  };
  inter.revenuePaid = [self](const std::string&, const AdInfo& info) {
    OnMain(self, [info](MaxAdsManager& m) { m.ReportRevenue(AdFormat::Interstitial, info); });
  };
  ads.SetCallbacks(AdFormat::Interstitial, std::move(inter));

  AdCallbacks rewarded;
  rewarded.loaded = [self](const std::string&, const AdInfo&) {
    OnMain(self, [](MaxAdsManager& m) {
      m.rewardedRetryAttempt = 0;
      Log::Info("Rewarded ad loaded");
    });
  };
  rewarded.loadFailed = [self](const std::string&, const AdError& error) {
    OnMain(self, [error](MaxAdsManager& m) {
      Log::Info("Rewarded ad failed to load with error code: " + AdErrorCodeName(error.code));
      if (m.IsInvoking("LoadMaxRewardedAd")) return;  // one shared retry, one step of back-off
      m.rewardedRetryAttempt++;
      m.Invoke("LoadMaxRewardedAd", static_cast<float>(RetryDelay(m.rewardedRetryAttempt)), [&m] { m.LoadMaxRewardedAd(); });
    });
  };
  rewarded.displayFailed = [self](const std::string&, const AdError& error, const AdInfo&) {
    OnMain(self, [error](MaxAdsManager& m) {
      Log::Info("Rewarded ad failed to display with error code: " + std::to_string(error.code));
      // No reward can come from a video that never showed. A request made while
      // our own video shows never gets this far, so the action dropped here
      // is always the failed video's own.
      m.RewardedAd_SuccessCallBackAction = nullptr;
      // ShowRewardedVideo refuses requests while this is set, so each way a video can end has to
      // clear it. Left set here, one failed video would block all later ones.
      m.rewardedShowing_ = false;
      m.OnFullScreenDisplayFailed(error);
      m.LoadMaxRewardedAd();
    });
  };
  rewarded.hidden = [self](const std::string&, const AdInfo&) {
    // The pending action is deliberately left alone here: if the reward notification comes after
    // the close, it still finds the action and pays out. The next video shown replaces whatever
    // remains.
    OnMain(self, [](MaxAdsManager& m) {
      m.rewardedShowing_ = false;
      m.OnFullScreenClosed();
      m.LoadMaxRewardedAd();
    });
  };
  rewarded.rewardReceived = [self](const std::string&, const AdReward&, const AdInfo&) {
    // The reward touches the game: it runs on the main-thread job queue, once.
    OnMain(self, [](MaxAdsManager& m) {
      // Moved out and cleared before it runs, so a repeated notification finds nothing and pays no
      // second reward. Anything the action itself stores in the member is also kept.
      auto action = std::move(m.RewardedAd_SuccessCallBackAction);
      m.RewardedAd_SuccessCallBackAction = nullptr;
      if (action) action();
    });
  };
  rewarded.revenuePaid = [self](const std::string&, const AdInfo& info) {
    OnMain(self, [info](MaxAdsManager& m) { m.ReportRevenue(AdFormat::Rewarded, info); });
  };
  ads.SetCallbacks(AdFormat::Rewarded, std::move(rewarded));

  AdCallbacks appOpen;
  appOpen.loaded = [self](const std::string&, const AdInfo&) { OnMain(self, [](MaxAdsManager&) { Log::Info("AppOpen ad loaded"); }); };
  // A failed app-open load is only logged, with no timed retry. The next attempt comes when
  // ShowMaxAppOpen finds the unit not ready.
  appOpen.loadFailed = [self](const std::string&, const AdError& error) {
    OnMain(self, [error](MaxAdsManager&) { Log::Info("AppOpen ad failed to load with error code: " + AdErrorCodeName(error.code)); });
  };
  appOpen.displayFailed = [self](const std::string&, const AdError& error, const AdInfo&) {
    OnMain(self, [error](MaxAdsManager& m) {
      Log::Info("AppOpen ad failed to display with error code: " + std::to_string(error.code));
      m.OnFullScreenDisplayFailed(error);
      // Loaded directly, as app open has one unit and no shared loading method that checks
      // readiness.
      Services::Ads().Load(AdFormat::AppOpen, m.maxAdIds.max_AppOpen_AdUnitId);
    });
  };
  appOpen.hidden = [self](const std::string&, const AdInfo&) {
    OnMain(self, [](MaxAdsManager& m) {
      m.OnFullScreenClosed();
      Services::Ads().Load(AdFormat::AppOpen, m.maxAdIds.max_AppOpen_AdUnitId);
    });
  };
  appOpen.revenuePaid = [self](const std::string&, const AdInfo& info) {
    OnMain(self, [info](MaxAdsManager& m) { m.ReportRevenue(AdFormat::AppOpen, info); });
  };
  ads.SetCallbacks(AdFormat::AppOpen, std::move(appOpen));

  // Banners and MRECs do not cover the game, so they need no handlers for cover, counter or
  // reward. The format is captured by value because the loop variable is gone when the handlers
  // run.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
    AdCallbacks banner;
    banner.loadFailed = [self, format](const std::string&, const AdError& error) {
      OnMain(self, [format, error](MaxAdsManager&) {
        Log::Info(std::string(format == AdFormat::Mrec ? "MREC" : "Banner") + " failed to load with error code: " +
                  AdErrorCodeName(error.code));
      });
    };
    banner.revenuePaid = [self, format](const std::string&, const AdInfo& info) {
      OnMain(self, [format, info](MaxAdsManager& m) { m.ReportRevenue(format, info); });
    };
    ads.SetCallbacks(format, std::move(banner));
  }
}

void MaxAdsManager::OnSdkInitialized() {
  // Must come first: LoadMaxInterstitial and LoadMaxRewardedAd return at once while this is false,
  // and the initial loads below would be lost.
  isMaxSdkInitialized = true;
  InitializeAppOpen();
  InitializeBanners();
  InitializeInterstitials();
  Log::Info("All Adsss Loaded");
  InitializeRewardedAds();
}

void MaxAdsManager::InitializeAppOpen() { Services::Ads().Load(AdFormat::AppOpen, maxAdIds.max_AppOpen_AdUnitId); }

void MaxAdsManager::InitializeBanners() {
  auto& ads = Services::Ads();
  Color background{Bg_Color_r, Bg_Color_g, Bg_Color_b, Bg_Color_a};
  bool tablet = ads.IsTablet();
  // A width of 1000 pixels turned into density-independent units: at a density of 2 it is 500.
  // Used on tablets only.
  float tabletWidth = 1000.0f / ads.ScreenDensity();

  auto& right = maxAdIds.max_RightBanner_AdUnitId;
  ads.DestroyBanner(right);
  ads.CreateBanner(AdFormat::Banner, right, max_RightBanner_AdPosition);
  // Switched off explicitly, then on again below for a tablet banner at bottom centre (code 7).
  // With the default positions, 2 and 0, neither banner takes that branch.
  ads.SetBannerExtraParameter(right, "adaptive_banner", "false");
  if (tablet) {
    ads.SetBannerWidth(right, tabletWidth);
    if (max_RightBanner_AdPosition == 7) ads.SetBannerExtraParameter(right, "adaptive_banner", "true");
  }
  ads.SetBannerBackgroundColor(right, background);

  auto& left = maxAdIds.max_LeftBanner_AdUnitId;
  ads.DestroyBanner(left);
  ads.CreateBanner(AdFormat::Banner, left, max_LeftBannerAd_Position);
  if (tablet) {
    ads.SetBannerWidth(left, tabletWidth);
    if (max_LeftBannerAd_Position == 7) ads.SetBannerExtraParameter(left, "adaptive_banner", "true");
  }
  ads.SetBannerBackgroundColor(left, background);

  ads.CreateBanner(AdFormat::Mrec, maxAdIds.max_MrecBanner_AdUnitId, max_MrecBannerAd_Position);
}

void MaxAdsManager::InitializeInterstitials() { LoadMaxInterstitial(); }

void MaxAdsManager::InitializeRewardedAds() { LoadMaxRewardedAd(); }

// Safe to call at any time and repeatedly: it does nothing before the service is ready, and asks
// only for units that are not loaded. The start, the retry timer and the end of each interstitial
// all come through here.
void MaxAdsManager::LoadMaxInterstitial() {
  if (!isMaxSdkInitialized || LowMemory()) return;
  auto& ads = Services::Ads();
  if (!ads.IsReady(maxAdIds.max_Interstitial_AdUnitId)) {
    Log::Info("Inter Adsss Loaded_ConditionOut");
    ads.Load(AdFormat::Interstitial, maxAdIds.max_Interstitial_AdUnitId);
  }
  if (!ads.IsReady(maxAdIds.max_BackFill_Interstitial_AdUnitId)) {
    Log::Info("Inter Adsss Loaded");
    ads.Load(AdFormat::Interstitial, maxAdIds.max_BackFill_Interstitial_AdUnitId);
  }
  if (!ads.IsReady(maxAdIds.max_Forced_Interstitial_AdUnitId)) {
    Log::Info("Inter Adsss Loaded_ConditionOut_1");
    ads.Load(AdFormat::Interstitial, maxAdIds.max_Forced_Interstitial_AdUnitId);
  }
}

void MaxAdsManager::LoadMaxRewardedAd() {
  if (!isMaxSdkInitialized || LowMemory()) return;
  auto& ads = Services::Ads();
  if (!ads.IsReady(maxAdIds.max_Rewarded_AdUnitId)) {
    Log::Info("Rewarded Adsss Loaded_ConditionOut");
    ads.Load(AdFormat::Rewarded, maxAdIds.max_Rewarded_AdUnitId);
  }
  if (!ads.IsReady(maxAdIds.BackFill_max_Rewarded_AdUnitId)) {
    Log::Info("Rewarded Adsss Loaded_ConditionOut_2");
    ads.Load(AdFormat::Rewarded, maxAdIds.BackFill_max_Rewarded_AdUnitId);
  }
}

// --- helpers ---------------------------------------------------------------------

bool MaxAdsManager::Online() const { return Services::Network().IsOnline(); }

// Without a pacing timer in the scene nothing holds an app-open ad back.
bool MaxAdsManager::CanShowAppOpenNow() const { return !TimerClass::instance || TimerClass::instance->canShowAd(); }

bool MaxAdsManager::AdaptiveBanner() const { return admobAdsManager && admobAdsManager->isShowAdaptiveBannerAd; }

bool MaxAdsManager::AdmobMrec() const { return admobAdsManager && admobAdsManager->isShowAdmobMrecBannerAd; }

void MaxAdsManager::SetCover(bool visible) {
  if (adloadingImage) adloadingImage->SetActive(visible);
}

void MaxAdsManager::ShowFullScreen(const std::string& unitId) {
  // Set before Show, because the ad itself can pause and resume the application. The resume then
  // finds 1, resets it to 0 and starts no interstitial on top of the ad just closed.
  if (appOpenAdCounter == 0) appOpenAdCounter = 1;
  SetCover(true);
  Services::Ads().Show(unitId);
}

// Shared by interstitial, rewarded and app-open ads, so closing any of them restarts both timers
// and the wait counts from the last ad seen. The counter is not cleared here; the return from
// pause does that.
void MaxAdsManager::OnFullScreenClosed() {
  SetCover(false);
  if (TimerClass::instance) TimerClass::instance->ResetTimer();
  if (TimerAd_GamePlay::instance) TimerAd_GamePlay::instance->ResetTimer();
}

void MaxAdsManager::OnFullScreenDisplayFailed(const AdError& error) {
  // Turned away because another of our ads is up: that one's close takes the
  // cover down and its return clears the counter.
  if (error.code == AdErrorCode::AlreadyShowing) return;
  // Nothing went up: take the cover down, and the next return from the
  // background is a real one, not the end of our own ad.
  SetCover(false);
  appOpenAdCounter = 0;
}

// --- full-screen ads ---------------------------------------------------------------

void MaxAdsManager::ShowInterstitial() { TryShowInterstitial(); }

// Tries the main unit, then the backfill. True means only that a show was requested; it can still
// fail later, and OnFullScreenDisplayFailed then undoes the cover and counter. The forced unit is
// left out, being kept for ShowForcedInterstitial.
bool MaxAdsManager::TryShowInterstitial() {
  if (LowMemory() || !Online()) return false;
  Log::Info("Inter Adsss Show");
  auto& ads = Services::Ads();
  if (ads.IsReady(maxAdIds.max_Interstitial_AdUnitId)) {
    ShowFullScreen(maxAdIds.max_Interstitial_AdUnitId);
    return true;
  }
  Log::Info("Interstitial Not Ready");
  if (ads.IsReady(maxAdIds.max_BackFill_Interstitial_AdUnitId)) {
    ShowFullScreen(maxAdIds.max_BackFill_Interstitial_AdUnitId);
    return true;
  }
  Log::Info("BackFill Interstitial Not Ready");
  return false;
}

// Offline it is skipped like every interstitial, so no ad-break notice may promise it either.
bool MaxAdsManager::isForcedInterstitialReady() {
  return !LowMemory() && Online() && Services::Ads().IsReady(maxAdIds.max_Forced_Interstitial_AdUnitId);
}

void MaxAdsManager::ShowForcedInterstitial() {
  // Checked again here because the connection or the ad may have gone since the caller last asked.
  if (!isForcedInterstitialReady()) return;
  ShowFullScreen(maxAdIds.max_Forced_Interstitial_AdUnitId);
}

// More than a query: when neither unit is loaded it also opens the not-available screen, so it
// should be called on a player's request and not polled. On a small device it answers false
// without the screen.
bool MaxAdsManager::isRewardedVideoAvailable() {
  if (LowMemory()) return false;
  auto& ads = Services::Ads();
  if (ads.IsReady(maxAdIds.max_Rewarded_AdUnitId) || ads.IsReady(maxAdIds.BackFill_max_Rewarded_AdUnitId)) return true;
  if (rewardedVideoNotAvailableScreen) rewardedVideoNotAvailableScreen->SetActive(true);
  return false;
}

void MaxAdsManager::ShowRewardedVideo(std::function<void()> successCallBackAction) {
  if (LowMemory()) return;
  if (!Online()) {
    if (rewardedVideoNotAvailableScreen) rewardedVideoNotAvailableScreen->SetActive(true);
    Log::Info("Internet Not Connected");
    return;
  }
  if (rewardedShowing_) {
    // The service would turn it away anyway; replacing the pending action
    // first would take the reward from the video the player is watching.
    Log::Info("Rewarded video already showing");
    return;
  }
  auto& ads = Services::Ads();
  // Main unit first, then the backfill. The action is moved only in the branch that shows and
  // returns, so the second pass still has it intact.
  for (auto* unit : {&maxAdIds.max_Rewarded_AdUnitId, &maxAdIds.BackFill_max_Rewarded_AdUnitId}) {
    if (ads.IsReady(*unit)) {
      // Action and flag are in place before the show, so that the reward, close or failure
      // notification finds them.
      RewardedAd_SuccessCallBackAction = std::move(successCallBackAction);
      rewardedShowing_ = true;
      ShowFullScreen(*unit);
      return;
    }
    Log::Info(unit == &maxAdIds.max_Rewarded_AdUnitId ? "Rewarded_1 Not Available" : "Rewarded_2 Not Available");
  }
  // Nothing was ready: the units are requested for next time and this request's action is dropped
  // without running, so the player has to ask again.
  LoadMaxRewardedAd();
}

void MaxAdsManager::ShowAppOpenAd(bool isFirstTimeAppOpenAd) {
  if (LowMemory()) return;
  if (!isFirstTimeAppOpenAd && !CanShowAppOpenNow()) return;
  Log::Info("AppOpen Adsss Show");
  // One network is asked per call. If it has no ad ready there is no fall-back to the other.
  if (admobAdsManager && admobAdsManager->isShowAdmobAppOpenAd)
    admobAdsManager->ShowAdmobAppOpenAd();
  else
    ShowMaxAppOpen();
}

void MaxAdsManager::ShowMaxAppOpen() {
  if (!CanShowAppOpenNow() || !Online()) return;
  auto& ads = Services::Ads();
  auto& unit = maxAdIds.max_AppOpen_AdUnitId;
  if (ads.IsReady(unit)) {
    ShowFullScreen(unit);
    return;
  }
  Log::Info("AppOpen Ad Not Ready");
  // Only a ready service is asked to load; before that, OnSdkInitialized makes the first request
  // itself.
  if (isMaxSdkInitialized) ads.Load(AdFormat::AppOpen, unit);
}

// --- banners and MREC -----------------------------------------------------------------

void MaxAdsManager::ShowBanner() {
  // Offline, nothing is requested and nothing is remembered: the banner appears only when a later
  // call finds a connection.
  if (LowMemory() || !Online()) return;
  if (AdaptiveBanner()) {
    Log::Info("Banner_1 Adsss Show");
    admobAdsManager->ShowAdmobRightBannerAd();
  } else {
    Services::Ads().ShowBanner(maxAdIds.max_RightBanner_AdUnitId);
  }
}

void MaxAdsManager::HideBanner() {
  // Unlike showing, hiding does not ask for a connection, so a banner already up can still be
  // taken down after the network drops.
  if (LowMemory()) return;
  if (AdaptiveBanner())
    admobAdsManager->HideAdmobRightBannerAd();
  else
    Services::Ads().HideBanner(maxAdIds.max_RightBanner_AdUnitId);
}

void MaxAdsManager::Show_SecBanner() {
  // The second banner gives way to the MREC. While isMrecBannerActive is set, calls from anywhere
  // are ignored.
  if (LowMemory() || !Online() || isMrecBannerActive) return;
  if (AdaptiveBanner()) {
    Log::Info("Banner_2 Adsss Show");  // the adaptive banner is the only one
    return;
  }
  Services::Ads().ShowBanner(maxAdIds.max_LeftBanner_AdUnitId);
}

void MaxAdsManager::Hide_SecBanner() {
  if (LowMemory()) return;
  if (AdaptiveBanner()) {
    Log::Info("Banner_2 Hide");
    return;
  }
  Services::Ads().HideBanner(maxAdIds.max_LeftBanner_AdUnitId);
}

void MaxAdsManager::ShowMRec() {
  if (LowMemory() || !Online()) return;
  Log::Info("MREC Adsss Show");
  if (AdmobMrec())
    admobAdsManager->ShowAdmobMediumBannerAd();
  else
    Services::Ads().ShowBanner(maxAdIds.max_MrecBanner_AdUnitId);
}

void MaxAdsManager::HideMRec() {
  if (LowMemory()) return;
  if (AdmobMrec())
    admobAdsManager->HideAdmobMediumBannerAd();
  else
    Services::Ads().HideBanner(maxAdIds.max_MrecBanner_AdUnitId);
}

// --- return from the background ---------------------------------------------------------

void MaxAdsManager::OnApplicationPause(bool paused) {
  if (instance != this || LowMemory()) return;
  if (isSplashScreen) {
    // The launch app-open ad closing during the splash is still the end of our
    // own ad: left at 1, the counter would swallow the first real return later.
    if (!paused) appOpenAdCounter = 0;
    return;
  }
  if (paused) {
    if (!isMaxSdkInitialized) return;
    // Taken down while in the background; the return below rebuilds the set from
    // isMrecBannerActive instead of remembering what was visible.
    HideBanner();
    Hide_SecBanner();
    if (isMrecBannerActive) HideMRec();
    return;
  }
  // With the MREC up, the main banner stays beside it unless it is the second network's adaptive
  // one, which is hidden. The second banner is not shown in this case. This runs before the
  // counter check, so banners also come back after our own ad.
  if (isMrecBannerActive) {
    ShowMRec();
    if (AdaptiveBanner())
      HideBanner();
    else
      ShowBanner();
  } else {
    ShowBanner();
    Show_SecBanner();
  }
  if (appOpenAdCounter != 0) {
    appOpenAdCounter = 0;  // back from our own full-screen ad
    return;
  }
  // Marked before the attempt, as the interstitial will cause a pause and return of its own.
  // Example: a real return finds 0 and shows an interstitial with the counter at 1; closing it
  // resets the counter to 0 and stops above, so one ad does not lead to another.
  appOpenAdCounter = 1;
  // When no interstitial goes up, the next return is a real one again.
  if (!(CanShowMenuInter && TryShowInterstitial())) appOpenAdCounter = 0;
}

// --- addresses and analytics ------------------------------------------------------------------

void MaxAdsManager::OpenRateUs() {
  auto& c = ServicesConfig::Get();
  std::string url = selectedPlatform == 1 ? c.appStoreDetailsUrl + c.iosAppId : c.playStoreDetailsUrl + c.androidPackage;
  Services::Web().OpenURL(url);
}

void MaxAdsManager::OpenMoreGames() { Services::Web().OpenURL(moreGamesPlaystoreUrl); }

void MaxAdsManager::OpenPrivacyPolicy() { Services::Web().OpenURL(privacyUrl); }

void MaxAdsManager::CallingFireBaseEvent(const std::string& name) {
  // Names the analytics service accepts: 1 to 40 of [a-zA-Z0-9_].
  auto allowed = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  // Other names are dropped silently: "level_1" is sent, "level 1" is not because of the space.
  if (name.empty() || name.size() > 40 || !std::all_of(name.begin(), name.end(), allowed)) return;
  try {
    Services::Analytics().LogEvent(name);
  } catch (...) {
    // Analytics must never break the game.
  }
}

// Reports one paid impression to two services. Each has its own try block, so a failure in the
// first is logged and the second still gets its event.
void MaxAdsManager::ReportRevenue(AdFormat format, const AdInfo& info) {
  auto& c = ServicesConfig::Get();
  ImpressionRecord record;
  record.adPlatform = info.networkName;
  record.mediationPlatform = c.primaryShortName;
  record.adAppId = "";
  record.adId = info.networkPlacement;
  record.adType = ImpressionType(format);
  // Revenue is for a single impression and eCPM is per thousand: 0.002 becomes 2.
  record.ecpm = info.revenue * 1000;
  record.currency = "USD";
  record.rendered = true;
  std::string error;
  try {
    // Failure can arrive two ways, as false with a text in error or as an exception, and both end
    // in the log.
    if (!Services::Impressions().TrackAdImpression(record, error)) Log::Error("Error sending impression data: " + error);
  } catch (const std::exception& e) {
    Log::Error(std::string("Error sending impression data: ") + e.what());
  }
  try {
    Services::Analytics().LogEvent("ad_impression", {{"ad_platform", c.primaryName},
                                                     {"ad_source", info.networkName},
                                                     {"ad_unit_name", info.adUnitIdentifier},
                                                     {"ad_format", std::string(AdFormatName(format))},
                                                     {"value", info.revenue},
                                                     {"currency", std::string("USD")}});
  } catch (const std::exception& e) {
    Log::Error(std::string("Error logging ad_impression: ") + e.what());
  }
}

const kick::PropertyTable* MaxAdsManager::Properties() const {
  using F = kick::Fields<MaxAdsManager>;
  // Built on the first call and shared by all instances, so the entries must read from the object
  // passed in and not capture one.
  static const kick::PropertyTable table = kick::PropertyTable::Of<MaxAdsManager>({
      F::Field("initialized", &MaxAdsManager::isMaxSdkInitialized),
      F::Field("systemMemory", &MaxAdsManager::systemMemory),
      F::Field("appOpenAdCounter", &MaxAdsManager::appOpenAdCounter),
      F::Field("interstitialRetryAttempt", &MaxAdsManager::interstitialRetryAttempt),
      F::Field("rewardedRetryAttempt", &MaxAdsManager::rewardedRetryAttempt),
      F::Field("CanShowPauseInter", &MaxAdsManager::CanShowPauseInter),
      F::Field("CanShowMenuInter", &MaxAdsManager::CanShowMenuInter),
      F::Field("CanShowAnyAppOpen", &MaxAdsManager::CanShowAnyAppOpen),
      F::Field("isSplashScreen", &MaxAdsManager::isSplashScreen),
      F::Field("isMrecBannerActive", &MaxAdsManager::isMrecBannerActive),
      F::Show("rewardPending", [](const MaxAdsManager& c) { return static_cast<bool>(c.RewardedAd_SuccessCallBackAction); }),
  });
  return &table;
}
