// MaxAdsManager: the ad manager. Every interstitial, rewarded offer, banner,
// MREC and app-open ad of the game is asked for here. It lives across scenes
// from boot (a second one destroys its own object), and stays silent on a
// device with less than `lowMemoryThreshold` MB of memory.
//
// The primary ad service reports on its own thread; every notification is
// handed to the main-thread job queue before it touches this manager, so the
// game logic (and every reward) runs on the main loop without locks.
#pragma once

#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/services/AdTypes.h"
#include "services/MaxAdIds.h"

class AdmobAdsManager;

class MaxAdsManager : public kick::Behaviour {
 public:
  std::string maxSdkKey;  // the primary service's key (configuration)
  int selectedPlatform = 0;  // 0 Android, 1 iOS
  MaxAdIds maxAdIds;
  MaxAdIds maxAndroidIDs;
  MaxAdIds maxIosIDs;
  std::string androidAdMobAppId;
  std::string iosAdMobAppId;

  // The services' screen-position codes: 0 top left, 1 top centre, 2 top right,
  // 3 centred, 4 centre left, 5 centre right, 6 bottom left, 7 bottom centre, 8 bottom right.
  int max_RightBanner_AdPosition = 2;
  int max_LeftBannerAd_Position = 0;
  int max_MrecBannerAd_Position = 6;

  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;

  bool isMaxSdkInitialized = false;
  // Placement flags: false until remote configuration arrives.
  bool CanShowPauseInter = false;
  bool CanShowMenuInter = false;
  bool CanShowAnyAppOpen = false;

  std::string moreGamesPlaystoreUrl;
  std::string moreGamesApplestoreUrl;
  std::string privacyUrl;

  kick::Handle<kick::GameObject> adloadingImage;                   // cover while a full-screen ad opens
  kick::Handle<kick::GameObject> rewardedVideoNotAvailableScreen;

  bool isSplashScreen = false;  // set at creation, cleared by the main menu
  bool isMrecBannerActive = false;

  // Runs when the current rewarded video grants its reward; at most one pending.
  std::function<void()> RewardedAd_SuccessCallBackAction;

  bool logsEnabled = true;
  // 1 while a full-screen ad of ours is showing, so coming back from it is not
  // taken for a return from the background.
  int appOpenAdCounter = 0;
  kick::Handle<AdmobAdsManager> admobAdsManager;

  int lowMemoryThreshold = 2048;  // MB
  int systemMemory = 0;           // MB, read before the first frame

  float Bg_Color_r = 0, Bg_Color_g = 0, Bg_Color_b = 0, Bg_Color_a = 0.2f;

  static MaxAdsManager* instance;

  MaxAdsManager();

  // Lifecycle.
  ~MaxAdsManager() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Full-screen ads.
  void ShowInterstitial();
  bool isRewardedVideoAvailable();
  void ShowRewardedVideo(std::function<void()> successCallBackAction);
  void ShowAppOpenAd(bool isFirstTimeAppOpenAd);
  bool isForcedInterstitialReady();  // the gameplay timer's interstitial
  void ShowForcedInterstitial();

  // Banners and MREC.
  void ShowBanner();
  void HideBanner();
  void Show_SecBanner();
  void Hide_SecBanner();
  void ShowMRec();
  void HideMRec();

  // Addresses and analytics; these work on any device.
  void OpenRateUs();
  void OpenMoreGames();
  void OpenPrivacyPolicy();
  void CallingFireBaseEvent(const std::string& name);

  // Loading (with back-off on failure).
  void LoadMaxInterstitial();
  void LoadMaxRewardedAd();

  const kick::PropertyTable* Properties() const override;

 private:
  // From our rewarded video's show until it is hidden (or fails to show): a
  // second request then is refused and leaves the showing video's reward alone.
  bool rewardedShowing_ = false;
  friend class AdmobAdsManager;
  bool LowMemory() const { return systemMemory < lowMemoryThreshold; }
  bool Online() const;
  bool CanShowAppOpenNow() const;  // the app-open pacing timer allows it (true without a timer)
  bool AdaptiveBanner() const;     // main banner from the second network
  bool AdmobMrec() const;
  void SetCover(bool visible);
  void ShowFullScreen(const std::string& unitId);  // counter, cover, show
  bool TryShowInterstitial();                     // true when one was asked to show
  void OnFullScreenClosed();                      // cover off, timers reset
  void OnFullScreenDisplayFailed(const kick::AdError& error);
  void RegisterNotifications();
  void OnSdkInitialized();
  void InitializeAppOpen();
  void InitializeBanners();
  void InitializeInterstitials();
  void InitializeRewardedAds();
  void ShowMaxAppOpen();
  void ReportRevenue(kick::AdFormat format, const kick::AdInfo& info);

  bool initStarted_ = false;
};
