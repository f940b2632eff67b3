// The services seam and its simulated services: settings, threads, remote
// values, device, browser, permissions, the configuration file.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/Permissions.h"
#include "platform/services/SimulatedServices.h"
#include "platform/services/SocialSdk.h"

using namespace kick;
using namespace kick::test;

namespace {

// Exercises the service interfaces directly: a test sets up the simulated world, makes a call,
// lets simulated time run and reads callbacks, state or captured logs. Most answers arrive later,
// so a Step or Frames stands between request and check. Primary ad callbacks run on a worker
// thread, and remote values need a fetch followed by an activation. Tests that use files take a
// folder from TempFolder, and TearDown deletes it after the services have been reset.
class Seam : public ServicesTest {
 protected:
  // The process id and the test name make the path unique, so parallel runs do not share files. A
  // second call within one test returns the same path and empties it first.
  std::filesystem::path TempFolder() {
    auto dir = std::filesystem::temp_directory_path() /
               ("kick-services-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folders.push_back(dir);
    return dir;
  }
  // The base class resets the services first, so they no longer use a folder as their data folder
  // when it is deleted.
  void TearDown() override {
    ServicesTest::TearDown();
    for (auto& f : folders) std::filesystem::remove_all(f);
  }
  std::vector<std::filesystem::path> folders;
};

}  // namespace

TEST_F(Seam, Configure_AcceptsEveryDocumentedKey_RejectsBadValuesAndUnknownKeys) {
  struct Case {
    const char* key;
    const char* good;
    const char* bad;
  };
  // Each row pairs a value the key must take with one it must refuse. Accepted values stay in
  // force for the rows after it, which works because the loop checks only the answer from
  // Configure.
  const Case cases[] = {
      {"memory-mb", "1024", "lots"},
      {"memory-mb", "machine", "-5"},
      {"online", "false", "maybe"},
      {"ads.fill.interstitial", "false", "no"},
      {"ads.fill.app-open", "true", ""},
      {"ads.fill.unit.and-inter", "default", "sometimes"},
      {"ads.error-code", "-1009", "x"},
      {"ads.latency", "0", "-1"},
      {"ads.show-seconds", "2.5", "soon"},
      {"ads.display.rewarded", "fail", "true"},
      {"ads.rewarded.outcome", "closed-early", "skipped"},
      {"ads.revenue", "0.01", "free"},
      {"ads.network", "Other", ""},
      {"ads.tablet", "true", "big"},
      {"ads.density", "3", "0"},
      {"admob.init", "no-status", "false"},
      {"admob.fill.mrec", "false", "1.5"},
      {"admob.display.app-open", "fail", "crash"},
      {"admob.latency", "1", "never"},
      {"analytics.dependencies", "cancelled", "broken"},
      {"remote-config.fetch", "unfinished", "slow"},
      {"remote-config.clear", "true", "all"},
      {"games.sign-in", "failure", "no"},
      {"games.submit", "success", "ok"},
      {"social.init", "failure", "false"},
      {"permissions", "later", "ask"},
      {"permissions.later-seconds", "1", "later"},
      {"impressions.fail", "true", "yes please"},
      {"browser.mode", "simulated", "shell"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Services::Configure(c.key, c.good), "") << c.key << " " << c.good;
    EXPECT_NE(Services::Configure(c.key, c.bad), "") << c.key << " " << c.bad;
  }
  // A known prefix is not enough; the ad format after it must be one that this setting supports.
  EXPECT_NE(Services::Configure("ads.fill.popup", "true"), "");
  EXPECT_NE(Services::Configure("admob.fill.rewarded", "true"), "");  // the second network has no rewarded videos
  EXPECT_NE(Services::Configure("ads.display.banner", "fail"), "");
  EXPECT_EQ(Services::Configure("no.such.key", "1"), "unknown service key: no.such.key");
  // This key is an action rather than a stored setting, so it is refused while no ad covers the
  // screen.
  EXPECT_EQ(Services::Configure("ads.close", "now"), "no full-screen ad is showing");
  EXPECT_FALSE(Services::ConfigurationKeys().empty());
}

TEST_F(Seam, Defaults_AreAHealthyOnlineDeviceWithPlentyOfMemory) {
  // Needed although set-up has already reset the services, because the fixture then sets memory to
  // 8192.
  Services::ResetToDefaults();
  EXPECT_TRUE(Services::Network().IsOnline());
  EXPECT_EQ(Services::Memory().SystemMemorySizeMB(), sim::MachineMemoryMB());
  EXPECT_GT(sim::MachineMemoryMB(), 0);  // /proc/meminfo is there on Linux
  Set("memory-mb", "1024");
  EXPECT_EQ(Services::Memory().SystemMemorySizeMB(), 1024);
  // The word machine drops the fixed size and goes back to the measured one.
  Set("memory-mb", "machine");
  EXPECT_EQ(Services::Memory().SystemMemorySizeMB(), sim::MachineMemoryMB());
}

TEST_F(Seam, PrimaryAdNotifications_ArriveOnAWorkerThread_InTheFrameTheyFallDue) {
  auto& ads = Services::Ads();
  // Written on the worker and polled here, hence atomic; the thread ids are read only after the
  // Step in which their callback ran.
  std::atomic<int> initialised{0};
  std::thread::id initThread, loadThread;
  ads.Initialize("key", [&] {
    initThread = std::this_thread::get_id();
    initialised++;
  });
  AdCallbacks cb;
  cb.loaded = [&](const std::string& unit, const AdInfo& info) {
    loadThread = std::this_thread::get_id();
    EXPECT_EQ(unit, "unit-1");
    EXPECT_EQ(info.format, AdFormat::Interstitial);
  };
  ads.SetCallbacks(AdFormat::Interstitial, cb);
  // The answer is due between 0.45 and 0.55 seconds, so it is absent after this step and present
  // after the next.
  Step(0.45f);
  EXPECT_EQ(initialised, 0);
  Step(0.1f);
  EXPECT_EQ(initialised, 1);
  EXPECT_NE(initThread, mainThread);
  ads.Load(AdFormat::Interstitial, "unit-1");
  Step(0.6f);
  EXPECT_TRUE(ads.IsReady("unit-1"));
  EXPECT_NE(loadThread, mainThread);
  EXPECT_EQ(loadThread, initThread);  // one worker, as an SDK has
}

TEST_F(Seam, PrimaryLoadFailure_ReportsTheConfiguredCode_OrNoNetworkOffline) {
  auto& ads = Services::Ads();
  ads.Initialize("key", nullptr);
  std::vector<int> codes;
  // The failure callback runs on the worker thread, so its writes to codes are guarded.
  std::mutex m;
  AdCallbacks cb;
  cb.loadFailed = [&](const std::string&, const AdError& e) {
    std::lock_guard lock(m);
    codes.push_back(e.code);
  };
  ads.SetCallbacks(AdFormat::Rewarded, cb);
  // Lets initialisation finish before the first load is requested.
  Step(1);
  Set("ads.fill.rewarded", "false");
  Set("ads.error-code", "-1001");
  ads.Load(AdFormat::Rewarded, "r");
  Step(1);
  // Fill is turned back on, so being offline is the only cause left for the second failure.
  Set("ads.fill.rewarded", "true");
  Set("online", "false");
  ads.Load(AdFormat::Rewarded, "r");
  Step(1);
  // The configured -1001 is still set during the second load, yet NoNetwork is reported: being
  // offline takes priority over the configured code.
  EXPECT_EQ(codes, (std::vector<int>{AdErrorCode::NetworkTimeout, AdErrorCode::NoNetwork}));
  EXPECT_EQ(AdErrorCodeName(-1001), "NetworkTimeout");
}

TEST_F(Seam, OnlyOneFullScreenAdAtATime_AcrossBothNetworks) {
  // With no latency, answers arrive within a couple of frames.
  Set("ads.latency", "0");
  Set("admob.latency", "0");
  auto& ads = Services::Ads();
  ads.Initialize("key", nullptr);
  std::atomic<int> refused{0};
  AdCallbacks cb;
  cb.displayFailed = [&](const std::string&, const AdError& e, const AdInfo&) {
    // Only this code is counted, so another kind of display failure would not pass for a refusal.
    if (e.code == AdErrorCode::AlreadyShowing) refused++;
  };
  ads.SetCallbacks(AdFormat::Interstitial, cb);
  Frames(2);
  ads.Load(AdFormat::Interstitial, "a");
  ads.Load(AdFormat::Interstitial, "b");
  std::shared_ptr<SecondNetworkAd> second;
  Services::SecondAds().Initialize(nullptr);
  Frames(2);
  Services::SecondAds().LoadInterstitial("c", [&](std::shared_ptr<SecondNetworkAd> ad, std::optional<AdError>) { second = ad; });
  Frames(2);
  ASSERT_TRUE(second);
  // The first Show takes the screen. The second is refused through the primary network's callback,
  // and the other network's ad below through its own failedToShow.
  ads.Show("a");
  ads.Show("b");
  bool secondFailed = false;
  second->failedToShow = [&](const AdError& e) { secondFailed = e.code == AdErrorCode::AlreadyShowing; };
  second->Show();
  Frames(2);
  // Exactly one refusal means that b was turned away while a was not.
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(secondFailed);
  EXPECT_EQ(Services::Screen().fullScreen.unitId, "a");
}

// While a full-screen ad of either network covers the game its time stands
// still, whatever time scale the game set, and what was held when the ad
// came up is let go; the game goes on where it stood once the ad closes.
TEST_F(Seam, FullScreenAd_HoldsGameTimeAndLetsGoOfInput_UntilItCloses) {
  // When second is true the format is not used, since that branch loads the other network's
  // interstitial instead.
  struct Case {
    const char* what;
    AdFormat format;  // of the primary network
    bool second;      // the second network's interstitial instead
    bool closedByViewer;
  };
  const Case cases[] = {
      {"interstitial, closes by itself", AdFormat::Interstitial, false, false},
      {"rewarded video, closed by the viewer", AdFormat::Rewarded, false, true},
      {"app-open", AdFormat::AppOpen, false, false},
      {"second network's interstitial", AdFormat::Interstitial, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous row left, including its settings, which is why the latencies and
    // show time are set inside the loop.
    Services::ResetToDefaults();
    Set("ads.latency", "0");
    Set("admob.latency", "0");
    Set("ads.show-seconds", "2");
    auto& ads = Services::Ads();
    ads.Initialize("key", nullptr);
    std::shared_ptr<SecondNetworkAd> second;
    if (c.second) {
      Services::SecondAds().Initialize(nullptr);
      Frames(2);
      Services::SecondAds().LoadInterstitial("s", [&](std::shared_ptr<SecondNetworkAd> ad, std::optional<AdError>) { second = ad; });
    } else {
      Frames(2);
      ads.Load(c.format, "u");
    }
    Frames(2);
    ASSERT_TRUE(c.second ? second != nullptr : ads.IsReady("u"));
    Time::timeScale(1);
    Input::SetKey(KeyCode::W, true);
    Input::SetJoystickAxis(0, 1);
    Frames(1);
    // Confirms that the key counts as held before the ad, so finding it released later is the ad's
    // doing.
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    const float gameTime = Time::time();
    if (c.second) {
      second->Show();
    } else {
      ads.Show("u");
    }
    Frames(1);  // the ad comes up: this frame already stands still
    EXPECT_TRUE(Time::held());
    EXPECT_EQ(Time::time(), gameTime);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // The clock is stopped by a separate hold, so the game's time scale does not have to be saved
    // and restored.
    EXPECT_EQ(Time::timeScale(), 1) << "the game's own time scale is kept";
    // A longer stretch shows that the clock stays stopped, not merely that one frame was skipped.
    Frames(30);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_EQ(Time::deltaTime(), 0);
    if (c.closedByViewer) {
      ASSERT_TRUE(Services::CloseFullScreenAd());
    }
    // A viewer's close takes effect almost at once. Otherwise the 32 frames already run plus 1.6
    // seconds have to outlast the 2-second show time.
    Step(c.closedByViewer ? 0.1f : 1.6f);
    EXPECT_FALSE(Services::Screen().fullScreen.showing);
    EXPECT_FALSE(Time::held());
    Frames(1);
    EXPECT_GT(Time::time(), gameTime);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "still let go after the ad";
  }
}

TEST_F(Seam, RemoteValues_ComeFromTheShippedFile_AMissingKeyReadsZeroOrFalse) {
  auto& remote = Services::RemoteConfig();
  EXPECT_EQ(remote.GetDouble("Min_Ads_Interval"), 0);  // nothing active before a fetch
  bool completed = false;
  remote.FetchAsync(0, [&](bool c) { completed = c; });
  Step(0.5f);
  ASSERT_TRUE(completed);
  EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Success);
  EXPECT_FALSE(remote.LastFetchTime().empty());
  // Fetching alone does not change what the getters return; the values switch over when they are
  // activated, which takes a frame here.
  remote.ActivateAsync(nullptr);
  Frames(1);
  EXPECT_EQ(remote.GetDouble("Min_Ads_Interval"), 30);
  EXPECT_TRUE(remote.GetBool("profile_inter_ad"));
  EXPECT_EQ(remote.GetDouble("No_Such_Key"), 0);
  EXPECT_FALSE(remote.GetBool("No_Such_Key"));
  EXPECT_EQ(remote.GetString("No_Such_Key"), "");

  // These settings show up only after another fetch and activation, so the whole sequence is
  // repeated below.
  Set("remote-config.Min_Ads_Interval", "12.9");
  Set("remote-config.profile_inter_ad", "none");
  Set("remote-config.greeting", "hello");
  remote.FetchAsync(0, nullptr);
  Step(0.5f);
  remote.ActivateAsync(nullptr);
  Frames(1);
  // The service keeps the fraction. Cutting to whole seconds happens later in the game, where the
  // launch-tier test turns 13.7 into 13.
  EXPECT_DOUBLE_EQ(remote.GetDouble("Min_Ads_Interval"), 12.9);
  // none removes a key that the shipped file sets to true, as the first fetch showed.
  EXPECT_FALSE(remote.GetBool("profile_inter_ad"));
  EXPECT_EQ(remote.GetString("greeting"), "hello");
}

TEST_F(Seam, FailedOrUnfinishedFetch_KeepsTheActiveValues) {
  auto& remote = Services::RemoteConfig();
  remote.FetchAsync(0, nullptr);
  Step(0.5f);
  remote.ActivateAsync(nullptr);
  Frames(1);
  // A value different from the active 30, so it would show if a bad fetch let new values through.
  Set("remote-config.Min_Ads_Interval", "99");
  for (const char* mode : {"failure", "unfinished"}) {
    Set("remote-config.fetch", mode);
    bool completed = true;
    remote.FetchAsync(0, [&](bool c) { completed = c; });
    Step(0.5f);
    remote.ActivateAsync(nullptr);
    Frames(1);
    // A failed fetch still completes and passes true; only the unfinished one passes false.
    // Callers therefore have to look at the status as well.
    EXPECT_EQ(completed, std::string(mode) == "failure") << mode;
    EXPECT_EQ(remote.GetDouble("Min_Ads_Interval"), 30) << mode;
  }
  // The unfinished round came last, and the status still reads Failure.
  EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Failure);
}

TEST_F(Seam, LoadConfiguration_TooDeeplyNestedFilesAreIgnoredWithAWarning) {
  auto dir = TempFolder();
  // The file is well-formed JSON but nests 100,000 arrays, deep enough to exhaust the stack of a
  // recursive parser. The memory setting comes first, so using a half-read file would show up as
  // 1536.
  std::string deep = "{\"memory-mb\": 1536, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::ofstream(dir / "simulated_services.json") << deep;
  std::ofstream(dir / "remote_config.json") << deep;
  LogCapture log;
  Services::LoadConfiguration(dir);
  EXPECT_TRUE(log.Contains("Simulated services file is not a JSON object"));
  EXPECT_NE(Services::Memory().SystemMemorySizeMB(), 1536);

  Set("online", "true");
  auto& remote = Services::RemoteConfig();
  remote.FetchAsync(0, nullptr);
  Step(0.5f);
  remote.ActivateAsync(nullptr);
  Frames(1);
  EXPECT_TRUE(log.Contains("Remote configuration file is not a JSON object"));
}

TEST_F(Seam, LoadConfiguration_ReadsTheDataFolderFiles_AndWritesEventsThere) {
  auto dir = TempFolder();
  // Mixes real booleans with the text "false" and adds an unknown key, which has to be logged
  // without stopping the other settings from being applied.
  std::ofstream(dir / "simulated_services.json") << R"({"memory-mb": 1536, "online": false, "ads.fill.rewarded": "false", "bogus": 1})";
  std::ofstream(dir / "remote_config.json") << R"({"Force_Ad_Interval": 45})";
  LogCapture log;
  Services::LoadConfiguration(dir);
  EXPECT_EQ(Services::Memory().SystemMemorySizeMB(), 1536);
  EXPECT_FALSE(Services::Network().IsOnline());
  EXPECT_TRUE(log.Contains("simulated_services.json: unknown service key: bogus"));

  // The file above turned the device offline, and the fetch below needs a connection.
  Set("online", "true");
  auto& remote = Services::RemoteConfig();
  remote.FetchAsync(0, nullptr);
  Step(0.5f);
  remote.ActivateAsync(nullptr);
  Frames(1);
  EXPECT_EQ(remote.GetDouble("Force_Ad_Interval"), 45);
  EXPECT_EQ(remote.GetDouble("Min_Ads_Interval"), 0);  // the device's file replaces the shipped one

  Services::Analytics().LogEvent("MainMenuStarted");
  Services::Analytics().LogEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}});
  // Read straight after logging, with no frame in between, so each event must be in the file when
  // LogEvent returns.
  auto text = Files::ReadAllText(dir / "analytics.jsonl");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("name":"MainMenuStarted")"), std::string::npos);
  EXPECT_NE(text->find(R"("params":{"value":0.5,"currency":"USD"})"), std::string::npos);
  // One line per event: two events, two line breaks.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 2);
}

TEST_F(Seam, Leaderboards_KeepTheBestScoreLocally_AcrossRuns) {
  auto dir = TempFolder();
  Services::LoadConfiguration(dir);
  auto& games = Services::Games();
  games.Activate();
  games.Authenticate(nullptr);
  Step(1.1f);
  ASSERT_TRUE(games.IsAuthenticated());
  // The best score is in the middle, so keeping either the first or the last one would fail.
  for (long long score : {300, 900, 500}) games.ReportScore(score, "board", nullptr);
  Step(0.5f);
  EXPECT_EQ(games.BestScore("board"), 900);

  // Stands in for a new run. The score can be read again from the same folder without signing in.
  Services::ResetToDefaults();
  Services::LoadConfiguration(dir);
  EXPECT_EQ(Services::Games().BestScore("board"), 900);
}

TEST_F(Seam, Browser_OpensOnlyWebAddresses) {
  ServiceLog::Capture service;
  LogCapture log;
  struct Case {
    std::string url;
    bool opened;
  };
  // Only the first two may open. The rest have another scheme, no host, a space, a line break, a
  // scheme in capitals or nothing at all, which makes the 8 refusals counted below.
  for (auto& c : {Case{"https://example.com/privacy", true}, Case{"http://example.com", true},
                  Case{"market://details?id=x", false}, Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                  Case{"https://", false}, Case{"https://exa mple.com", false}, Case{"https://x.com/\n; rm -rf /", false},
                  Case{"HTTPS://EXAMPLE.COM", false}, Case{"", false}}) {
    EXPECT_EQ(Services::Web().OpenURL(c.url), c.opened) << c.url;
  }
  EXPECT_EQ(service.Count("service browser open"), 2);
  EXPECT_EQ(log.Count("Refused to open a non-web address"), 8);
  // One refused address contains a line break, which must not reach the log and split an entry in
  // two.
  for (auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(Seam, Permissions_GrantedDeniedOrGrantedAWhileAfterTheRequest) {
  auto& p = Services::Permission();
  const std::string post = "android.permission.POST_NOTIFICATIONS";
  EXPECT_TRUE(p.HasUserAuthorizedPermission(post));
  Set("permissions", "denied");
  p.RequestUserPermission(post);
  Step(5);
  EXPECT_FALSE(p.HasUserAuthorizedPermission(post));
  Set("permissions", "later");
  Set("permissions.later-seconds", "2");
  // Choosing later grants nothing by itself; the wait starts with the request, so 1.9 seconds is
  // too soon and 2.1 is enough.
  EXPECT_FALSE(p.HasUserAuthorizedPermission(post));
  p.RequestUserPermission(post);
  Step(1.9f);
  EXPECT_FALSE(p.HasUserAuthorizedPermission(post));
  Step(0.2f);
  EXPECT_TRUE(p.HasUserAuthorizedPermission(post));
}

TEST_F(Seam, MessagingToken_NeverReachesALogLine) {
  ServiceLog::Capture service;
  LogCapture log;
  std::string token;
  // Both captures are already running here, so lines written when the token arrives are searched
  // too.
  Services::Messaging().Subscribe([&](const std::string& t) { token = t; }, nullptr);
  Step(1);
  // Stops the test if no token came; searching for an empty string finds a match in any line and
  // would give misleading failures.
  ASSERT_EQ(token.size(), 64u);
  for (auto& line : service.Lines()) EXPECT_EQ(line.find(token), std::string::npos);
  for (auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos);
}

TEST_F(Seam, ContentFile_FindsTheShippedConfiguration) {
  EXPECT_TRUE(Files::Exists(Services::ContentFile("services.json")));
  EXPECT_TRUE(Files::Exists(Services::ContentFile("remote_config.json")));
  auto& c = ServicesConfig::Get();
  EXPECT_FALSE(c.maxSdkKey.empty());
  EXPECT_EQ(c.impressionsUserCode.size(), 16u);
  EXPECT_FALSE(c.leaderboardBomb.empty());
  EXPECT_FALSE(ServicesConfig::LoadFromText("not json"));
  // Text that cannot be parsed empties the shared configuration instead of keeping the old one, so
  // the Reload below puts the shipped values back.
  EXPECT_TRUE(ServicesConfig::Get().maxSdkKey.empty());
  ServicesConfig::Reload();
}
