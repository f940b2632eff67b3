/*
 * Runs the second ad network from its start-up to the report of a paid impression. Start settles
 * the unit ids and the memory size, then initialises the network, whose answer sets isAdmobSdkInit
 * and loads the first app-open ad and interstitial. A full-screen ad is loaded ahead, shown when
 * asked for and replaced once it closes, while a banner view is created on its first show and
 * afterwards only hidden and shown again. The full-screen path shares the loading cover and
 * appOpenAdCounter with MaxAdsManager.
 */
#include "services/AdmobAdsManager.h"

#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/ImpressionAnalytics.h"
#include "platform/services/SecondAdNetwork.h"
#include "platform/services/Services.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesConfig.h"
#include "services/TimerClass.h"

using namespace kick;

namespace {

// Blanks inside the text stay: " ab c\n" becomes "ab c", and text made of blanks alone becomes
// empty.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

int ImpressionType(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return 0;
    case AdFormat::Interstitial: return 3;
    default: return 5;  // the banner views
  }
}

}  // namespace

AdmobAdsManager::AdmobAdsManager() {
  auto& c = ServicesConfig::Get();
  admobAndroidIDs = c.admobAndroidIDs;
  admobIosIDs = c.admobIosIDs;
  // A first choice only: Start picks again, by the selectedPlatform set at that time.
  admobAdIds = admobAndroidIDs;
}

const std::string& AdmobAdsManager::AppId() const {
  auto* ads = MaxAdsManager::instance;
  // The function returns a reference, so the empty answer needs storage that outlives the call.
  static const std::string none;
  if (!ads) return none;
  return selectedPlatform == 1 ? ads->iosAdMobAppId : ads->androidAdMobAppId;
}

void AdmobAdsManager::Start() {
  admobAdIds = selectedPlatform == 1 ? admobIosIDs : admobAndroidIDs;
  if (enableTestAds) {
    auto& net = Services::SecondAds();
    admobAdIds.admob_AppOpen_AdUnitId = net.TestUnitId(AdFormat::AppOpen);
    admobAdIds.admob_RightBanner_AdUnitId = net.TestUnitId(AdFormat::Banner);
    admobAdIds.admob_LeftBanner_AdUnitId = net.TestUnitId(AdFormat::Banner);
    admobAdIds.admob_MrecBanner_AdUnitId = net.TestUnitId(AdFormat::Mrec);
    admobAdIds.admob_Interstitial_ad = net.TestUnitId(AdFormat::Interstitial);
  }
  // Trimmed last, so the configured ids and the test ids both pass through it.
  admobAdIds.admob_AppOpen_AdUnitId = Trim(admobAdIds.admob_AppOpen_AdUnitId);
  admobAdIds.admob_RightBanner_AdUnitId = Trim(admobAdIds.admob_RightBanner_AdUnitId);
  admobAdIds.admob_LeftBanner_AdUnitId = Trim(admobAdIds.admob_LeftBanner_AdUnitId);
  admobAdIds.admob_MrecBanner_AdUnitId = Trim(admobAdIds.admob_MrecBanner_AdUnitId);
  admobAdIds.admob_Interstitial_ad = Trim(admobAdIds.admob_Interstitial_ad);
  Log::Info("Using Interstitial Ad ID: " + admobAdIds.admob_Interstitial_ad);

  // Until this line runs systemMemory is 0, which LowMemory counts as too small under the default
  // threshold, so loads and shows called before Start do nothing.
  systemMemory = Services::Memory().SystemMemorySizeMB();
  if (LowMemory() || isAdmobSdkInit) return;
  // The answer may come after this object is gone; the handle then gives null and the callback
  // stops.
  Handle<AdmobAdsManager> self(this);
  Services::SecondAds().Initialize([self](std::optional<std::string> status) {
    auto* m = self.get();
    if (!m) return;
    // Without a status isAdmobSdkInit stays false, and the loads and banner shows keep returning
    // early.
    if (!status) {
      Log::Error("Admob initialization failed: no status");
      return;
    }
    m->isAdmobSdkInit = true;
    Log::Info("Admob initialized");
    m->LoadAppOpenAd();
    m->LoadInterstitialAd();
  });
}

void AdmobAdsManager::SetCover(bool visible) {
  if (auto* ads = MaxAdsManager::instance; ads && ads->adloadingImage) ads->adloadingImage->SetActive(visible);
}

// After any full-screen ad, of either network, an app-open ad waits its spacing.
void AdmobAdsManager::ResetAppOpenTimer() {
  if (TimerClass::instance) TimerClass::instance->ResetTimer();
}

// A full-screen ad of our own can look like a trip to the background when the game returns from
// it. A counter of 1 marks that return as ours; a counter that is not 0 is kept.
void AdmobAdsManager::MarkOwnAd() {
  if (auto* ads = MaxAdsManager::instance; ads && ads->appOpenAdCounter == 0) ads->appOpenAdCounter = 1;
}

// Nothing went up, so the next return from the background is a real one;
// unless another of our ads is up, whose return clears the counter.
void AdmobAdsManager::ForgetOwnAd(const AdError& error) {
  if (error.code == AdErrorCode::AlreadyShowing) return;
  if (auto* ads = MaxAdsManager::instance) ads->appOpenAdCounter = 0;
}

void AdmobAdsManager::ReportPaid(AdFormat format, const std::string& unitId, const AdValue& value) {
  ImpressionRecord record;
  record.adPlatform = ServicesConfig::Get().secondName;
  record.mediationPlatform = "custom";
  record.adAppId = AppId();
  record.adId = unitId;
  record.adType = ImpressionType(format);
  // The value is in millionths for one impression, while ecpm is the price of a thousand: 2500
  // micros are 0.0025, and times 1000 that is 2.5.
  record.ecpm = static_cast<double>(value.valueMicros) / 1000.0;
  record.currency = value.currencyCode;
  record.rendered = true;
  std::string error;
  if (Services::Impressions().TrackAdImpression(record, error))
    Log::Info("Ad impression tracked successfully.");
  else
    Log::Error("Error sending impression data: " + error);
}

// --- full-screen ads ------------------------------------------------------------

void AdmobAdsManager::LoadAppOpenAd() {
  if (LowMemory() || !isAdmobSdkInit) return;
  // Only one app-open ad is held, so the old one is destroyed before the next is requested.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Handle<AdmobAdsManager> self(this);
  // Copied, so a later payment is reported under the unit the ad was loaded with.
  std::string unit = admobAdIds.admob_AppOpen_AdUnitId;
  Services::SecondAds().LoadAppOpen(unit, [self, unit](std::shared_ptr<SecondNetworkAd> ad, std::optional<AdError> error) {
    auto* m = self.get();
    if (!m) return;
    // A failed load is not repeated here; the next ShowAdmobAppOpenAd that gets past its checks
    // finds no ad and asks again.
    if (!ad) {
      Log::Info("Admob app open ad failed to load: " + (error ? error->message : std::string("no ad")));
      return;
    }
    m->appOpenAd = ad;
    // Used only to compare identities. A shared pointer to the ad inside its own callback would be
    // a cycle that keeps it alive.
    SecondNetworkAd* raw = ad.get();
    ad->paid = [self, unit](const AdValue& v) {
      if (auto* m = self.get()) m->ReportPaid(AdFormat::AppOpen, unit, v);
    };
    ad->closed = [self, raw] {
      auto* m = self.get();
      if (!m) return;
      m->SetCover(false);
      m->ResetAppOpenTimer();
      if (m->appOpenAd.get() == raw) m->LoadAppOpenAd();  // destroys this one and loads the next
    };
    // Takes down the cover that ShowAdmobAppOpenAd put up and, unless an ad is already showing,
    // clears the mark. The ad is not reloaded here.
    ad->failedToShow = [self](const AdError& e) {
      auto* m = self.get();
      if (!m) return;
      Log::Info("Admob app open ad failed to show: " + e.message);
      m->SetCover(false);
      m->ForgetOwnAd(e);
    };
  });
}

void AdmobAdsManager::LoadInterstitialAd() {
  if (LowMemory() || !isAdmobSdkInit) return;
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  Handle<AdmobAdsManager> self(this);
  std::string unit = admobAdIds.admob_Interstitial_ad;
  Services::SecondAds().LoadInterstitial(unit, [self, unit](std::shared_ptr<SecondNetworkAd> ad, std::optional<AdError> error) {
    auto* m = self.get();
    if (!m) return;
    if (!ad) {
      Log::Info("Admob interstitial failed to load: " + (error ? error->message : std::string("no ad")));
      return;
    }
    m->interstitialAd = ad;
    SecondNetworkAd* raw = ad.get();
    ad->paid = [self, unit](const AdValue& v) {
      if (auto* m = self.get()) m->ReportPaid(AdFormat::Interstitial, unit, v);
    };
    ad->closed = [self, raw] {
      auto* m = self.get();
      if (!m) return;
      // An ad that has already been replaced must not throw away its successor. After the reload
      // the code uses only the local m, since the ad that owns this callback may have been
      // released.
      if (m->interstitialAd.get() == raw) m->LoadInterstitialAd();
      m->SetCover(false);
      m->ResetAppOpenTimer();
    };
    ad->failedToShow = [self](const AdError& e) {
      auto* m = self.get();
      if (!m) return;
      Log::Info("Admob interstitial failed to show: " + e.message);
      m->SetCover(false);
      m->ForgetOwnAd(e);
    };
  });
}

// Offline, full-screen ads are skipped silently, as on the primary service.
bool AdmobAdsManager::Online() const { return Services::Network().IsOnline(); }

void AdmobAdsManager::ShowAdmobAppOpenAd() {
  if (LowMemory() || !Online()) return;
  if (appOpenAd && appOpenAd->CanShow()) {
    // Both come before Show because failedToShow undoes them: set afterwards, they would outlast a
    // failure reported from inside the call.
    MarkOwnAd();
    SetCover(true);
    appOpenAd->Show();
    return;
  }
  // Nothing is shown in this call; the ad requested here serves a later one. A held ad that cannot
  // be shown is replaced too.
  Log::Info("App open ad not ready, loading...");
  LoadAppOpenAd();
}

void AdmobAdsManager::ShowAdmobInterstitial() {
  // With can_show_admob_inter off the call ends before the reload as well.
  if (LowMemory() || !can_show_admob_inter || !Online()) return;
  if (interstitialAd && interstitialAd->CanShow()) {
    MarkOwnAd();
    SetCover(true);
    interstitialAd->Show();
    return;
  }
  Log::Info("Interstitial not ready, reloading...");
  LoadInterstitialAd();
}

// --- banner views ------------------------------------------------------------------

std::shared_ptr<SecondNetworkBannerView> AdmobAdsManager::CreateView(AdFormat format, const std::string& unitId, int position) {
  auto view = Services::SecondAds().CreateBannerView(unitId, format, position);
  Handle<AdmobAdsManager> self(this);
  // The callbacks are in place before Load, so an early result is not missed.
  view->loadFailed = [format](const AdError& e) {
    Log::Info(std::string(format == AdFormat::Mrec ? "Admob MREC" : "Admob banner") + " failed to load: " + e.message);
  };
  view->paid = [self, format, unitId](const AdValue& v) {
    if (auto* m = self.get()) m->ReportPaid(format, unitId, v);
  };
  view->Load();
  view->Show();
  return view;
}

void AdmobAdsManager::ShowAdmobRightBannerAd() {
  if (LowMemory() || !isAdmobSdkInit) return;
  // The view outlives Hide, so a second show reuses it and creates nothing.
  if (_rightBannerView) {
    _rightBannerView->Show();
    return;
  }
  _rightBannerView = CreateView(AdFormat::Banner, admobAdIds.admob_RightBanner_AdUnitId, admob_Right_BannerAdPostion);
}

void AdmobAdsManager::HideAdmobRightBannerAd() {
  if (_rightBannerView) _rightBannerView->Hide();
}

void AdmobAdsManager::ShowAdmobMediumBannerAd() {
  if (LowMemory() || !isAdmobSdkInit) return;
  if (_bannerView_Medium) {
    _bannerView_Medium->Show();
    return;
  }
  _bannerView_Medium = CreateView(AdFormat::Mrec, admobAdIds.admob_MrecBanner_AdUnitId, admob_Mrec_BannerAdPostion);
}

void AdmobAdsManager::HideAdmobMediumBannerAd() {
  if (_bannerView_Medium) _bannerView_Medium->Hide();
}

const kick::PropertyTable* AdmobAdsManager::Properties() const {
  using F = kick::Fields<AdmobAdsManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<AdmobAdsManager>({
      F::Field("isAdmobSdkInit", &AdmobAdsManager::isAdmobSdkInit),
      F::Field("isShowAdmobAppOpenAd", &AdmobAdsManager::isShowAdmobAppOpenAd),
      F::Field("isShowAdaptiveBannerAd", &AdmobAdsManager::isShowAdaptiveBannerAd),
      F::Field("isShowAdmobMrecBannerAd", &AdmobAdsManager::isShowAdmobMrecBannerAd),
      F::Field("can_show_admob_inter", &AdmobAdsManager::can_show_admob_inter),
      F::Show("appOpenReady", [](const AdmobAdsManager& c) { return c.appOpenAd && c.appOpenAd->CanShow(); }),
      F::Show("interstitialReady", [](const AdmobAdsManager& c) { return c.interstitialAd && c.interstitialAd->CanShow(); }),
  });
  return &table;
}
