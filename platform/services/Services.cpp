/*
 * Owns one instance of each simulated service and turns text keys and values into the state of the
 * simulated world. Configure() checks a value first, then either stores it in the shared settings
 * under their lock or acts at once on a service or the engine. LoadConfiguration() feeds the
 * entries of a JSON file through that same path, so a file and a runner script obey the same
 * rules. The accessors near the end hand out the instances as their interfaces, while
 * ResetToDefaults() works on the concrete objects behind them.
 */
#include "platform/services/Services.h"

#include "platform/ContentFolder.h"

#include <charconv>
#include <functional>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/services/ServiceLog.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/ServicePump.h"
#include "platform/services/SimulatedServices.h"

namespace kick {

namespace {

// Each instance is a function-local static, built on first use and kept until the program ends.
// The public accessors and ResetToDefaults() go through the same function, so they reach the same
// object.
sim::SimAdService& simAds() { static sim::SimAdService s; return s; }
sim::SimSecondNetwork& simSecond() { static sim::SimSecondNetwork s; return s; }
sim::SimAnalytics& simAnalytics() { static sim::SimAnalytics s; return s; }
sim::SimRemoteConfig& simRemote() { static sim::SimRemoteConfig s; return s; }
sim::SimCrash& simCrash() { static sim::SimCrash s; return s; }
sim::SimMessaging& simMessaging() { static sim::SimMessaging s; return s; }
sim::SimImpressions& simImpressions() { static sim::SimImpressions s; return s; }
sim::SimGames& simGames() { static sim::SimGames s; return s; }
sim::SimSocial& simSocial() { static sim::SimSocial s; return s; }
sim::SimPermissions& simPermissions() { static sim::SimPermissions s; return s; }
sim::SimReachability& simReachability() { static sim::SimReachability s; return s; }
sim::SimBrowser& simBrowser() { static sim::SimBrowser s; return s; }
sim::SimMemory& simMemory() { static sim::SimMemory s; return s; }

// Empty until SetContentFolder() is called; the empty path is the mark for "not set" that
// sim::ContentFile() tests.
std::filesystem::path& contentFolder() {
  static std::filesystem::path folder;
  return folder;
}

// --- value parsing ------------------------------------------------------------

bool ParseBool(const std::string& v, bool& out) {
  // The comma assigns out and then returns true. The match is exact and case-sensitive, so "True"
  // or "yes" is refused and leaves out untouched.
  if (v == "true" || v == "on" || v == "1") return out = true, true;
  if (v == "false" || v == "off" || v == "0") return out = false, true;
  return false;
}

// The whole text must be consumed: "0.5" passes, while "0.5s", " 0.5" and an empty text fail.
// "nan" fails too, because its comparisons with min and max are false. A number outside the range
// is still written to out, so callers must use out only after a true result.
bool ParseDouble(const std::string& v, double& out, double min, double max) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && out >= min && out <= max;
}

// Same contract as ParseDouble: "12.5" is refused because parsing stops at the dot, and a number
// too large for int is refused through r.ec.
bool ParseInt(const std::string& v, int& out, int min, int max) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && out >= min && out <= max;
}

std::string Bad(const std::string& key, const std::string& value, const std::string& form) {
  return "bad value for service " + key + ": '" + value + "' (expected " + form + ")";
}

// With a start position of 0, rfind can match only at the beginning, so the rest of the key is not
// searched.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A setting under the settings lock.
template <class F>
void With(F&& f) {
  // f runs while the lock is held, so keep it to reading and writing settings and do not call
  // Configure() or With() from inside it. The void result is what lets callers write "return
  // With(...), \"\"": the change is made first, then the empty text for success is returned.
  auto& s = sim::settings();
  std::lock_guard lock(s.mutex);
  f(s);
}

// Help text only: Configure() does not consult this table, so a new key needs both a branch there
// and a row here. Capitalised parts of a key such as FORMAT, UNIT or KEY stand for the variable
// part.
struct KeyDoc {
  const char* key;
  const char* form;
};

// Every key of Configure(), with its value form and meaning.
const KeyDoc kKeys[] = {
    {"memory-mb", "N|machine          device memory in MB (machine: read /proc/meminfo)"},
    {"online", "true|false            network reachability"},
    {"ads.fill.FORMAT", "true|false   primary ads of a format fill (app-open, banner, mrec, interstitial, rewarded)"},
    {"ads.fill.unit.UNIT", "true|false|default  one ad unit fills (wins over the format)"},
    {"ads.error-code", "N             error code of a load without fill (204 NoFill)"},
    {"ads.latency", "SECONDS          primary load and initialisation time"},
    {"ads.show-seconds", "SECONDS     how long a full-screen ad shows before it closes (both networks)"},
    {"ads.display.FORMAT", "ok|fail   a ready full-screen ad of the format fails to display"},
    {"ads.rewarded.outcome", "completed|closed-early  the viewer watches rewarded videos to the end or closes them half way"},
    {"ads.revenue", "USD              revenue of one impression"},
    {"ads.network", "NAME             network name in primary revenue reports"},
    {"ads.tablet", "true|false        the device is a tablet"},
    {"ads.density", "X                screen density"},
    {"ads.close", "now                the viewer closes the full-screen ad (a rewarded video before its end grants nothing)"},
    {"ads.click", "now                the viewer clicks the full-screen ad"},
    {"admob.init", "ok|no-status      the second network's start reports a status or none"},
    {"admob.fill.FORMAT", "true|false second-network ads of a format fill (app-open, banner, mrec, interstitial)"},
    {"admob.display.FORMAT", "ok|fail a second-network full-screen ad fails to display"},
    {"admob.latency", "SECONDS        second-network load and initialisation time"},
    {"analytics.dependencies", "available|unavailable|failed|cancelled  outcome of the analytics start-up check"},
    {"remote-config.fetch", "success|failure|unfinished  outcome of a remote-configuration fetch"},
    {"remote-config.clear", "true|false  the server holds no values at all (every key reads 0 or false)"},
    {"remote-config.KEY", "VALUE|none  a server value (JSON: 60, true, \"text\"); none removes it"},
    {"games.sign-in", "success|failure  game-services sign-in"},
    {"games.submit", "success|failure   leaderboard score posts"},
    {"social.init", "success|failure    social SDK initialisation"},
    {"permissions", "granted|denied|later  runtime permissions are granted, denied, or granted a while after the request"},
    {"permissions.later-seconds", "SECONDS  delay of a 'later' grant"},
    {"impressions.fail", "true|false  the second analytics service refuses impressions"},
    {"messaging.message", "TEXT       a push message arrives"},
    {"browser.mode", "simulated|system  log opened addresses only, or also open them with xdg-open"},
    {"app.background", "true|false   the player leaves for the home screen (true) or comes back (false)"},
};

// Shared by the four key families that end in an ad format; member selects the map to change. For
// example, "ads.display.interstitial" with "fail" strips the prefix to "interstitial" and sets
// displayFails[Interstitial] to true.
std::string ConfigureFormat(const std::string& prefix, const std::string& key, const std::string& value,
                            std::map<AdFormat, bool> sim::Settings::*member, bool fullScreenOnly, bool displayForm,
                            bool allowRewarded) {
  AdFormat format;
  std::string name = key.substr(prefix.size());
  // ParseAdFormat must come first, since format has no value until it succeeds. The flags then
  // narrow the choice: display keys refuse banner and mrec, and the second network's keys refuse
  // rewarded.
  if (!ParseAdFormat(name, format) || (fullScreenOnly && (format == AdFormat::Banner || format == AdFormat::Mrec)) ||
      (!allowRewarded && format == AdFormat::Rewarded))
    return "unknown ad format in service " + key;
  bool on;
  if (displayForm) {
    if (value != "ok" && value != "fail") return Bad(key, value, "ok|fail");
    // The display maps record failure, so "fail" becomes true, the reverse of the fill maps, where
    // true means that ads load.
    on = value == "fail";
  } else if (!ParseBool(value, on)) {
    return Bad(key, value, "true|false");
  }
  With([&](sim::Settings& s) { (s.*member)[format] = on; });
  return "";
}

}  // namespace

namespace sim {

// A folder that was set wins outright: the path is built without checking that the file exists,
// and there is no fallback to the default search.
std::filesystem::path ContentFile(const std::string& name) {
  if (!contentFolder().empty()) return contentFolder() / name;
  return ContentFolder::File(name);
}

}  // namespace sim

namespace Services {

// The first matching branch returns, so specific keys must stand before the prefixes that would
// swallow them. Values are checked before anything is stored, which is why an error leaves the
// settings as they were.
std::string Configure(const std::string& key, const std::string& value) {
  bool b;
  double d;
  int i;
  if (key == "memory-mb") {
    if (value == "machine") return With([](sim::Settings& s) { s.memoryMB.reset(); }), "";
    // The upper limit is 16777216 MB, which is 16 TB.
    if (!ParseInt(value, i, 1, 1 << 24)) return Bad(key, value, "N|machine");
    return With([&](sim::Settings& s) { s.memoryMB = i; }), "";
  }
  if (key == "online") {
    if (!ParseBool(value, b)) return Bad(key, value, "true|false");
    return With([&](sim::Settings& s) { s.online = b; }), "";
  }
  // Must precede the "ads.fill." branch, which would take "unit.X" for a format name and refuse
  // it.
  if (StartsWith(key, "ads.fill.unit.")) {
    // 14 is the length of "ads.fill.unit.", so "ads.fill.unit.abc" gives "abc".
    std::string unit = key.substr(14);
    if (unit.empty()) return "missing ad unit in service " + key;
    // Erasing the entry differs from storing false: the unit has no setting of its own any more,
    // and the one for its format counts again.
    if (value == "default") return With([&](sim::Settings& s) { s.fillUnit.erase(unit); }), "";
    if (!ParseBool(value, b)) return Bad(key, value, "true|false|default");
    return With([&](sim::Settings& s) { s.fillUnit[unit] = b; }), "";
  }
  if (StartsWith(key, "ads.fill.")) return ConfigureFormat("ads.fill.", key, value, &sim::Settings::fill, false, false, true);
  if (StartsWith(key, "ads.display."))
    return ConfigureFormat("ads.display.", key, value, &sim::Settings::displayFails, true, true, true);
  if (key == "ads.error-code") {
    if (!ParseInt(value, i, -100000, 100000)) return Bad(key, value, "an integer");
    return With([&](sim::Settings& s) { s.errorCode = i; }), "";
  }
  // These keys share one range check, and the lambda picks the field by key. A key added to this
  // condition also needs its own line in the lambda, or its value is accepted and dropped.
  if (key == "ads.latency" || key == "ads.show-seconds" || key == "admob.latency" || key == "permissions.later-seconds") {
    if (!ParseDouble(value, d, 0, 3600)) return Bad(key, value, "seconds from 0 to 3600");
    With([&](sim::Settings& s) {
      if (key == "ads.latency") s.latency = d;
      if (key == "ads.show-seconds") s.showSeconds = d;
      if (key == "admob.latency") s.admobLatency = d;
      if (key == "permissions.later-seconds") s.permissionDelay = d;
    });
    return "";
  }
  if (key == "ads.rewarded.outcome") {
    if (value != "completed" && value != "closed-early") return Bad(key, value, "completed|closed-early");
    return With([&](sim::Settings& s) { s.rewardedCompletes = value == "completed"; }), "";
  }
  if (key == "ads.revenue") {
    if (!ParseDouble(value, d, 0, 1000)) return Bad(key, value, "USD from 0 to 1000");
    return With([&](sim::Settings& s) { s.revenue = d; }), "";
  }
  if (key == "ads.network") {
    if (value.empty()) return Bad(key, value, "a name");
    return With([&](sim::Settings& s) { s.networkName = value; }), "";
  }
  if (key == "ads.tablet") {
    if (!ParseBool(value, b)) return Bad(key, value, "true|false");
    return With([&](sim::Settings& s) { s.tablet = b; }), "";
  }
  if (key == "ads.density") {
    if (!ParseDouble(value, d, 0.1, 10)) return Bad(key, value, "a density from 0.1 to 10");
    return With([&](sim::Settings& s) { s.density = static_cast<float>(d); }), "";
  }
  if (key == "ads.close" || key == "ads.click") {
    if (value != "now") return Bad(key, value, "now");
    // Acts on the ad showing at this moment instead of storing a setting, so the same line can
    // succeed or fail depending on when it runs.
    bool done = key == "ads.close" ? CloseFullScreenAd() : ClickFullScreenAd();
    return done ? "" : "no full-screen ad is showing";
  }
  if (key == "admob.init") {
    if (value != "ok" && value != "no-status") return Bad(key, value, "ok|no-status");
    return With([&](sim::Settings& s) { s.admobInitStatus = value == "ok"; }), "";
  }
  if (StartsWith(key, "admob.fill.")) return ConfigureFormat("admob.fill.", key, value, &sim::Settings::admobFill, false, false, false);
  if (StartsWith(key, "admob.display."))
    return ConfigureFormat("admob.display.", key, value, &sim::Settings::admobDisplayFails, true, true, false);
  if (key == "analytics.dependencies") {
    // Two fields describe the outcome: how the check task ended and the status it found.
    // "unavailable" is therefore a completed task with a bad status, while "failed" and
    // "cancelled" change only the task and leave the status alone.
    if (value == "available") return With([](sim::Settings& s) { s.dependencyTask = "completed"; s.dependencies = DependencyStatus::Available; }), "";
    if (value == "unavailable") return With([](sim::Settings& s) { s.dependencyTask = "completed"; s.dependencies = DependencyStatus::UnavailableOther; }), "";
    if (value == "failed" || value == "cancelled") return With([&](sim::Settings& s) { s.dependencyTask = value; }), "";
    return Bad(key, value, "available|unavailable|failed|cancelled");
  }
  if (key == "remote-config.fetch") {
    if (value != "success" && value != "failure" && value != "unfinished") return Bad(key, value, "success|failure|unfinished");
    return With([&](sim::Settings& s) { s.fetch = value; }), "";
  }
  if (key == "remote-config.clear") {
    if (!ParseBool(value, b)) return Bad(key, value, "true|false");
    // Clearing also drops the overrides made so far, and a later false does not bring them back.
    // An override set after the clear is stored as usual.
    return With([&](sim::Settings& s) {
             s.remoteCleared = b;
             if (b) s.remoteOverrides.clear();
           }),
           "";
  }
  // Must stay below the fetch and clear branches, or those two would be stored as server values
  // named "fetch" and "clear".
  if (StartsWith(key, "remote-config.")) {
    std::string name = key.substr(14);
    if (name.empty()) return "missing remote-configuration key in service " + key;
    std::string json;
    // "none" stores an empty text under the name instead of erasing the entry. JSON output is
    // never empty, even for an empty string, which dumps as two quotes, so the two cases stay
    // distinct.
    if (value != "none") {
      auto parsed = ParseJson(value);
      // The text 60 is kept as a number and true as a boolean, while hello does not parse and is
      // stored as the string "hello". To store the digits 60 as text, the value itself must carry
      // quotes.
      json = DumpJson(parsed ? *parsed : Json(value), -1);  // a bare word is a text value
    }
    return With([&](sim::Settings& s) { s.remoteOverrides[name] = json; }), "";
  }
  // The return type is spelled out because the two returns differ, one a std::string and the other
  // a literal. The captured references are used only during this call to Configure().
  auto successFailure = [&](bool sim::Settings::*member) -> std::string {
    if (value != "success" && value != "failure") return Bad(key, value, "success|failure");
    return With([&](sim::Settings& s) { s.*member = value == "success"; }), "";
  };
  if (key == "games.sign-in") return successFailure(&sim::Settings::signIn);
  if (key == "games.submit") return successFailure(&sim::Settings::scoreSubmit);
  if (key == "social.init") return successFailure(&sim::Settings::socialInit);
  if (key == "permissions") {
    if (value != "granted" && value != "denied" && value != "later") return Bad(key, value, "granted|denied|later");
    return With([&](sim::Settings& s) { s.permissions = value; }), "";
  }
  if (key == "impressions.fail") {
    if (!ParseBool(value, b)) return Bad(key, value, "true|false");
    return With([&](sim::Settings& s) { s.impressionsFail = b; }), "";
  }
  if (key == "messaging.message") {
    // Handed straight to the messaging service; no setting is changed, and an empty text is
    // accepted.
    simMessaging().Deliver(value);
    return "";
  }
  if (key == "browser.mode") {
    if (value != "simulated" && value != "system") return Bad(key, value, "simulated|system");
    return With([&](sim::Settings& s) { s.systemBrowser = value == "system"; }), "";
  }
  if (key == "app.background") {
    if (!ParseBool(value, b)) return Bad(key, value, "true|false");
    // Pausing needs a live engine, so this key reports an error when it is applied before one
    // exists, for instance from a configuration file read early.
    auto* engine = Engine::TryGet();
    if (!engine) return "no engine is running";
    // Logged before the engine is told, so this line precedes whatever the pause handlers report.
    ServiceLog::Emit("app", b ? "background" : "foreground");
    engine->SendApplicationPause(b);
    return "";
  }
  return "unknown service key: " + key;
}

std::vector<std::string> ConfigurationKeys() {
  std::vector<std::string> out;
  for (auto& k : kKeys) out.push_back(std::string(k.key) + " " + k.form);
  return out;
}

// The folder is recorded even when it holds no simulated_services.json. The settings lock is
// released before the entries are applied, because Configure() takes it again for each one.
void LoadConfiguration(const std::filesystem::path& dataFolder) {
  With([&](sim::Settings& s) {
    s.dataFolder = dataFolder;
    std::error_code ec;
    // The error_code overload keeps an unreadable folder from throwing; it then counts as having
    // no remote file.
    if (std::filesystem::exists(dataFolder / "remote_config.json", ec)) s.remoteFile = dataFolder / "remote_config.json";
  });
  auto file = dataFolder / "simulated_services.json";
  auto text = Files::ReadAllText(file);
  // A missing file is normal and passes without a warning, unlike one that does not hold a JSON
  // object.
  if (!text) return;
  auto json = ParseJson(*text);
  if (!json || !json->IsObject()) {
    Log::Warning("Simulated services file is not a JSON object: " + file.string());
    return;
  }
  for (auto& [key, value] : json->Members()) {
    // Strings pass on their bare text and other values their JSON form, so 60 and "60" in the file
    // both reach Configure() as 60.
    std::string v = value.IsString() ? value.AsString() : DumpJson(value, -1);
    if (auto error = Configure(key, v); !error.empty()) Log::Warning("simulated_services.json: " + error);
  }
}

// The objects are reset in place, so references obtained from the accessors stay valid. The
// content folder is kept as it was set.
void ResetToDefaults() {
  sim::settings().Reset();
  // Pending deliveries are dropped before the services are reset, so that a notification scheduled
  // in the old state does not reach a service that has already been cleared.
  ServicePump::Get().Clear();
  simAds().Reset();
  simSecond().Reset();
  simRemote().Reset();
  simMessaging().Reset();
  simImpressions().Reset();
  simGames().Reset();
  simSocial().Reset();
  simPermissions().Reset();
  sim::ClearFullScreen();
}

// Passing an empty path returns to the default search of ContentFolder::File().
void SetContentFolder(const std::filesystem::path& folder) { contentFolder() = folder; }
std::filesystem::path ContentFile(const std::string& name) { return sim::ContentFile(name); }

// Callers see only the interface, and the reference remains usable until the program's static
// objects are destroyed.
AdService& Ads() { return simAds(); }
SecondAdNetwork& SecondAds() { return simSecond(); }
AnalyticsService& Analytics() { return simAnalytics(); }
RemoteConfigService& RemoteConfig() { return simRemote(); }
CrashReporter& Crash() { return simCrash(); }
MessagingService& Messaging() { return simMessaging(); }
ImpressionAnalytics& Impressions() { return simImpressions(); }
GameServices& Games() { return simGames(); }
SocialSdk& Social() { return simSocial(); }
Permissions& Permission() { return simPermissions(); }
Reachability& Network() { return simReachability(); }
Browser& Web() { return simBrowser(); }
DeviceMemory& Memory() { return simMemory(); }

// Builds a fresh snapshot on each call by passing one state through both networks, the primary
// first. The caller owns the copy, and later changes to the ads do not show in it.
AdScreenState Screen() {
  AdScreenState state;
  simAds().AppendScreen(state);
  simSecond().AppendScreen(state);
  return state;
}

// The second network is asked only when the primary had nothing to close, so one call ends at most
// one network's ad. The result is false when neither had one.
bool CloseFullScreenAd() { return simAds().CloseShowing() || simSecond().CloseShowing(); }
bool ClickFullScreenAd() { return simAds().ClickShowing() || simSecond().ClickShowing(); }

}  // namespace Services

}  // namespace kick
