/*
 * Brings the server's settings into the ad code through a chain of callbacks: Start waits half a
 * second, InitializeFirebase checks the dependencies, FetchDataAsync asks for the values,
 * FetchComplete has them activated and ApplyRemoteValues writes them into TimerClass and
 * MaxAdsManager. A failed check or fetch ends the chain, and the timers and flags then keep the
 * values they had. The callbacks along the chain hold a handle and stop if this object is gone by
 * then.
 */
#include "services/FirebaseManager.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Services.h"
#include "services/AdmobAdsManager.h"
#include "services/MaxAdsManager.h"
#include "services/TimerClass.h"

using namespace kick;

namespace {

// Truncated to whole seconds; a value beyond what an int holds (the server's
// file is outside input) stops at the limit, and "nan" reads as 0.
int Seconds(const char* key) {
  double v = Services::RemoteConfig().GetDouble(key);
  // Must come first: NaN fails both comparisons below and would reach the cast, which is undefined
  // for it. Within the limits the fraction is dropped, so 29.9 gives 29.
  if (std::isnan(v)) return 0;
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

}  // namespace

void FirebaseManager::Start() {
  systemMemory = Services::Memory().SystemMemorySizeMB();
  // Offline or small: the service is not started in this run and the ad defaults stay.
  if (systemMemory < lowMemoryThreshold || !Services::Network().IsOnline()) return;
  Invoke("InitializeFirebase", 0.5f, [this] { InitializeFirebase(); });
}

void FirebaseManager::InitializeFirebase() {
  Handle<FirebaseManager> self(this);
  Services::Analytics().CheckAndFixDependencies([self](const DependencyCheck& check) {
    auto* m = self.get();
    if (!m) return;
    if (check.cancelled) {
      Log::Error("Firebase initialization was canceled");
      return;
    }
    if (check.faulted) {
      Log::Error("Firebase initialization encountered an error: " + check.error);
      return;
    }
    // Another status ends the start-up without a log line; app stays null, and Properties shows
    // ready as false.
    if (check.status != DependencyStatus::Available) return;
    m->app = &Services::Analytics();
    Services::Crash().SetReportUncaughtExceptionsAsFatal(true);
    m->FetchDataAsync();
    // The token identifies this device to the push service: it is neither logged nor kept.
    Services::Messaging().Subscribe([](const std::string&) { Log::Info("Token Received"); },
                                    [](const std::string& message) { Log::Info("Notification Received " + message); });
  });
}

void FirebaseManager::FetchDataAsync() {
  Log::Info("Fetching data...");
  Handle<FirebaseManager> self(this);
  // Cache age zero: always the values the server holds now.
  Services::RemoteConfig().FetchAsync(0, [self](bool completed) {
    if (auto* m = self.get()) m->FetchComplete(completed);
  });
}

void FirebaseManager::FetchComplete(bool completed) {
  if (!completed) {
    Log::Error("Retrieval hasn't finished.");
    return;
  }
  auto& remote = Services::RemoteConfig();
  // A fetch can finish and still have failed, so the status is checked before anything is
  // activated.
  if (remote.LastFetchStatus() != FetchStatus::Success) {
    Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") + FetchStatusName(remote.LastFetchStatus()));
    return;
  }
  Handle<FirebaseManager> self(this);
  // The flag passed in is ignored: the values are applied whatever it says.
  remote.ActivateAsync([self](bool) {
    if (auto* m = self.get()) m->ApplyRemoteValues();
  });
}

// Moves the stored count on by one and stops at 3: from 0, successive calls return 1, 2, 3, 3.
// ApplyRemoteValues is the caller, so a run that never gets the remote values does not count, and
// a second call in one run would move a tier further.
int FirebaseManager::GetUserSession() {
  int stored = Prefs::GetInt("PlayerSession", 0);
  int tier = stored >= 2 ? 3 : stored + 1;
  Prefs::SetInt("PlayerSession", tier);
  Prefs::Save();
  return tier;
}

void FirebaseManager::ApplyRemoteValues() {
  auto& remote = Services::RemoteConfig();
  Log::Info("Remote data loaded and ready for use. Last fetch time " + remote.LastFetchTime() + ".");

  int minAds = Seconds("Min_Ads_Interval");
  int minAdsSecond = Seconds("Min_Ads_Interval_Second");
  int minAdsThird = Seconds("Min_Ads_Interval_Third");
  int forced = Seconds("Force_Ad_Interval");
  int forcedSecond = Seconds("Forced_Ad_Interval_Second");
  int forcedThird = Seconds("Forced_Ad_Interval_Third");

  int tier = GetUserSession();
  auto* timer = TimerClass::instance;
  auto apply = [timer](int adsTimer, int gamePlay) {
    // Without a TimerClass the intervals are dropped, though the tier has already moved on.
    if (!timer) return;
    timer->AdsTimer = adsTimer;
    timer->GamePlayAdInterval = gamePlay;
  };
  // One pair for each tier: the minimum goes to AdsTimer, the forced one to GamePlayAdInterval. A
  // stored negative count, say -3, gives tier -2 and leaves both alone.
  switch (tier) {
    case 1: apply(minAds, forced); break;
    case 2: apply(minAdsSecond, forcedSecond); break;
    case 3: apply(minAdsThird, forcedThird); break;
    default: Log::Error("Invalid user session"); break;
  }

  auto* ads = MaxAdsManager::instance;
  // The timer is set by now, so its intervals apply even when there is no ads manager.
  if (!ads) return;
  if (auto* admob = ads->admobAdsManager.get()) {
    admob->isShowAdmobAppOpenAd = remote.GetBool("show_open_ad_admob");
    admob->isShowAdaptiveBannerAd = remote.GetBool("show_admob_adaptive_banner");
    admob->isShowAdmobMrecBannerAd = remote.GetBool("show_mrec_ad_admob");
    // Replaces the default of true, so the server can switch ShowAdmobInterstitial off.
    admob->can_show_admob_inter = remote.GetBool("profile_inter_ad");
  }
  ads->CanShowPauseInter = remote.GetBool("show_pause_inter");
  ads->CanShowMenuInter = remote.GetBool("show_mainmenu_inter");
  ads->CanShowAnyAppOpen = remote.GetBool("can_show_appopen");
  Log::Info(std::string("menu Inter Value: ") + TrueFalse(ads->CanShowMenuInter));
  Log::Info(std::string("Appopen Value: ") + TrueFalse(ads->CanShowAnyAppOpen));
}

const kick::PropertyTable* FirebaseManager::Properties() const {
  using F = kick::Fields<FirebaseManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<FirebaseManager>({
      F::Show("ready", [](const FirebaseManager& c) { return c.app != nullptr; }),
      F::Field("systemMemory", &FirebaseManager::systemMemory),
  });
  return &table;
}
