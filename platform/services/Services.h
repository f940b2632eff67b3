// Services: the seam between the game and the outside services of a phone
// (ad mediation, a second ad network, analytics and remote configuration,
// crash reports, messaging, a second analytics service, game-services sign-in,
// the social SDK, runtime permissions, reachability, the browser, the device's
// memory).
//
// We have none of those here, so each is a local simulated service behind an
// interface. The simulated world starts as a healthy online device with plenty
// of memory on which every ad loads and every fetch and sign-in succeeds; each
// fault is switched on explicitly, from a configuration file in the data folder
// ("simulated_services.json") or a runner script's `service KEY VALUE` lines. Configure()
// documents the keys (ConfigurationKeys() lists them).
//
// Threads: the primary ad service delivers its notifications on its own worker
// thread, as a real mediation SDK may; everything else reports on the main loop.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kick {

class AdService;
class SecondAdNetwork;
class AnalyticsService;
class RemoteConfigService;
class CrashReporter;
class MessagingService;
class ImpressionAnalytics;
class GameServices;
class SocialSdk;
class Permissions;
class Reachability;
class Browser;
class DeviceMemory;
struct AdScreenState;

namespace Services {

// A runner script's `service KEY VALUE`. Returns "" when applied, otherwise an
// error text for an unknown key or a bad value (nothing is changed then).
std::string Configure(const std::string& key, const std::string& value);

// Every key Configure() accepts, with its value form ("ads.fill.interstitial true|false").
std::vector<std::string> ConfigurationKeys();

// The simulated world of a data folder: <dataFolder>/simulated_services.json,
// if present, is an object of the same keys and values as Configure() (values
// as JSON strings, numbers or booleans; bad entries are logged and skipped).
// <dataFolder>/remote_config.json, if present, replaces the remote values
// shipped in content/remote_config.json. Analytics events are appended to
// <dataFolder>/analytics.jsonl and leaderboards kept in
// <dataFolder>/leaderboards.json from now on (without a data folder they stay
// in memory).
void LoadConfiguration(const std::filesystem::path& dataFolder);

// Healthy online device with plenty of memory, every ad filled, every fetch
// and sign-in succeeding, no ads loaded yet. Stops the ad worker's pending
// deliveries. Tests call it in their set-up.
void ResetToDefaults();

// The current implementation of each service.
AdService& Ads();                    // primary ad mediation
SecondAdNetwork& SecondAds();        // second ad network
AnalyticsService& Analytics();
RemoteConfigService& RemoteConfig();
CrashReporter& Crash();
MessagingService& Messaging();
ImpressionAnalytics& Impressions();  // second analytics service (ad revenue)
GameServices& Games();               // sign-in and leaderboards
SocialSdk& Social();
Permissions& Permission();
Reachability& Network();
Browser& Web();
DeviceMemory& Memory();

// What a player would see of the ads right now (the desktop front end draws it).
AdScreenState Screen();
// The viewer closes (or clicks) the full-screen ad that is showing; false when
// none is. A rewarded video closed before its end grants nothing.
bool CloseFullScreenAd();
bool ClickFullScreenAd();

// content/<name>: the runner's content folder when set, else ./content, else
// the source tree's content folder (tests and development builds).
void SetContentFolder(const std::filesystem::path& folder);
std::filesystem::path ContentFile(const std::string& name);

}  // namespace Services

}  // namespace kick
