// The local simulated services behind the seam (see Services.h for the
// settings). Internal to platform/services: the game reaches them only
// through the interfaces.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/ImpressionAnalytics.h"
#include "platform/services/Permissions.h"
#include "platform/services/SecondAdNetwork.h"
#include "platform/services/SocialSdk.h"

namespace kick::sim {

// Settings of the simulated world. Guarded by Settings::mutex (the ad worker reads them).
struct Settings {
  std::mutex mutex;

  // Device.
  std::optional<int> memoryMB;  // unset: the machine's own
  bool online = true;

  // Primary ads.
  std::map<AdFormat, bool> fill;            // by format; missing = filled
  std::map<std::string, bool> fillUnit;     // by unit id, wins over the format
  std::map<AdFormat, bool> displayFails;    // full-screen formats
  int errorCode = AdErrorCode::NoFill;
  double latency = 0.5;
  double showSeconds = 5;
  bool rewardedCompletes = true;            // false: the viewer closes it half way
  double revenue = 0.002;
  std::string networkName = "SimNetwork";
  bool tablet = false;
  float density = 2.75f;

  // Second ad network.
  bool admobInitStatus = true;
  std::map<AdFormat, bool> admobFill;
  std::map<AdFormat, bool> admobDisplayFails;
  double admobLatency = 0.5;

  // Analytics and remote configuration.
  DependencyStatus dependencies = DependencyStatus::Available;
  std::string dependencyTask = "completed";  // "completed", "failed", "cancelled"
  std::string fetch = "success";             // "success", "failure", "unfinished"
  std::map<std::string, std::string> remoteOverrides;  // key -> JSON text, "" = removed
  bool remoteCleared = false;
  std::filesystem::path remoteFile;  // the device's remote values; empty = content default

  // Others.
  bool signIn = true;
  bool scoreSubmit = true;
  bool socialInit = true;
  std::string permissions = "granted";  // "granted", "denied", "later"
  double permissionDelay = 2;
  bool impressionsFail = false;
  bool systemBrowser = false;

  // Where events and leaderboards are kept; empty = memory only.
  std::filesystem::path dataFolder;

  void Reset();
};

Settings& settings();

// Where content/<name> lives (the runner's content folder, else ./content, else the source tree).
std::filesystem::path ContentFile(const std::string& name);

class ScreenModel;  // full-screen ad and strips shared by both ad services

class SimAdService final : public AdService {
 public:
  void SetHasUserConsent(bool consent) override;
  void SetDoNotSell(bool doNotSell) override;
  void Initialize(const std::string& sdkKey, std::function<void()> initialized) override;
  bool IsInitialized() const override;
  void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsReady(const std::string& unitId) const override;
  void Show(const std::string& unitId) override;
  void CreateBanner(AdFormat format, const std::string& unitId, int position) override;
  void DestroyBanner(const std::string& unitId) override;
  void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
  void SetBannerWidth(const std::string& unitId, float width) override;
  void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  bool IsTablet() const override;
  float ScreenDensity() const override;

  // The player closes or clicks the full-screen ad now.
  bool CloseShowing();
  bool ClickShowing();
  void Reset();
  void AppendScreen(AdScreenState& state) const;

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Idle;
    bool banner = false;
    bool created = false, shown = false, loaded = false, paid = false;
    int position = 7;
    uint64_t loadGen = 0;
    std::map<std::string, std::string> extras;
  };
  struct Showing {
    bool active = false;
    uint64_t gen = 0;
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    double closeAt = 0;
    double endsAt = 0;  // a rewarded video is complete from here on
  };

  AdInfo InfoFor(const std::string& unitId, AdFormat format) const;  // mutex held
  std::shared_ptr<const AdCallbacks> CallbacksFor(AdFormat format) const;
  void StartLoad(const std::string& unitId);  // mutex held
  void FinishLoad(const std::string& unitId, uint64_t gen);
  void BannerPaid(const std::string& unitId);  // mutex held; reports revenue once per loaded banner in view
  void ScheduleClose(uint64_t gen, double delay, bool early);
  void Close(uint64_t gen, bool early);

  mutable std::mutex mutex_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::map<AdFormat, std::shared_ptr<const AdCallbacks>> callbacks_;
  std::map<std::string, Unit> units_;
  Showing showing_;
  uint64_t showGen_ = 0;
  uint64_t pausedGen_ = 0;  // main loop only
  uint64_t loadGen_ = 0;
};

class SimSecondNetwork final : public SecondAdNetwork {
 public:
  void Initialize(std::function<void(std::optional<std::string> status)> done) override;
  bool IsInitialized() const override { return initialized_; }
  void LoadAppOpen(const std::string& unitId, LoadCallback done) override;
  void LoadInterstitial(const std::string& unitId, LoadCallback done) override;
  std::shared_ptr<SecondNetworkBannerView> CreateBannerView(const std::string& unitId, AdFormat format, int position) override;
  std::string TestUnitId(AdFormat format) const override;

  bool CloseShowing();
  bool ClickShowing();
  void Reset();
  void AppendScreen(AdScreenState& state) const;

  class Ad;
  class View;

 private:
  void LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback done);
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::weak_ptr<View>> views_;
  std::weak_ptr<Ad> showing_;
  friend class Ad;
};

// Full-screen ad shown by either network (one at a time, as on a phone).
bool FullScreenBusy();
void ClearFullScreen();

class SimAnalytics final : public AnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(const DependencyCheck&)> done) override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
};

class SimRemoteConfig final : public RemoteConfigService {
 public:
  void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done) override;
  FetchStatus LastFetchStatus() const override { return status_; }
  std::string LastFetchTime() const override { return fetchTime_; }
  void ActivateAsync(std::function<void(bool changed)> done) override;
  double GetDouble(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  void Reset();

 private:
  std::map<std::string, std::string> ReadServerValues() const;  // key -> JSON text
  FetchStatus status_ = FetchStatus::Pending;
  std::string fetchTime_;
  std::map<std::string, std::string> fetched_;
  bool hasFetched_ = false;
  std::map<std::string, std::string> active_;
};

class SimCrash final : public CrashReporter {
 public:
  void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
};

class SimMessaging final : public MessagingService {
 public:
  void Subscribe(std::function<void(const std::string& token)> tokenReceived,
                 std::function<void(const std::string& message)> messageReceived) override;
  void Deliver(const std::string& message);  // a message arrives
  void Reset();

 private:
  std::function<void(const std::string&)> onMessage_;
};

class SimImpressions final : public ImpressionAnalytics {
 public:
  void PreInit(const std::string& appKey) override;
  void Init(const std::string& appKey, const std::string& userId, const ImpressionConfig& config) override;
  bool IsInitialized() const override;
  std::string DistinctId() const override;
  bool TrackAdImpression(const ImpressionRecord& record, std::string& error) override;
  void Reset();

 private:
  mutable std::mutex mutex_;  // impressions come from the ad worker too
  bool preInit_ = false;
  bool initialized_ = false;
  std::string distinctId_;
};

class SimGames final : public GameServices {
 public:
  void Activate() override;
  void Authenticate(std::function<void(bool success)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool success)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  void ShowAllLeaderboardsUI() override;
  long long BestScore(const std::string& leaderboardId) const override;
  void Reset();

 private:
  void LoadBoards();
  void SaveBoards() const;
  bool activated_ = false;
  bool signedIn_ = false;
  std::map<std::string, long long> best_;
  bool loaded_ = false;
};

class SimSocial final : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  void Reset() { initialized_ = false; }

 private:
  bool initialized_ = false;
};

class SimPermissions final : public Permissions {
 public:
  bool HasUserAuthorizedPermission(const std::string& permission) const override;
  void RequestUserPermission(const std::string& permission) override;
  void Reset();

 private:
  std::map<std::string, double> grantAt_;  // real time at which the user says yes
};

class SimReachability final : public Reachability {
 public:
  bool IsOnline() const override;
};

class SimBrowser final : public Browser {
 public:
  bool OpenURL(const std::string& url) override;
};

class SimMemory final : public DeviceMemory {
 public:
  int SystemMemorySizeMB() const override;
};

// /proc/meminfo's MemTotal in MB; 0 when unreadable.
int MachineMemoryMB();

// True for an http or https address with a host and no spaces or control characters.
bool IsWebAddress(const std::string& url);

}  // namespace kick::sim
