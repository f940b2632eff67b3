// The simulated analytics, remote configuration, crash reports, messaging,
// impression analytics, game services, social SDK, permissions and device.
#include <spawn.h>
#include <sys/wait.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ServicePump.h"
#include "platform/services/SimulatedServices.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp, so that the browser
// starts with the game's own environment.
extern char** environ;

namespace kick {

// These texts serve the log, the simulated test ids and ParseAdFormat, so changing one also
// changes what is accepted as input.
const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Banner: return "banner";
    case AdFormat::Mrec: return "mrec";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

// Compares with the names above, case included. On failure out is left as it was. A new format
// must be added to this list as well as to the switch in AdFormatName.
bool ParseAdFormat(const std::string& text, AdFormat& out) {
  for (auto f : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded})
    if (text == AdFormatName(f)) {
      out = f;
      return true;
    }
  return false;
}

// Takes a plain number because the error code in the settings can be chosen freely; one with no
// case here is still logged with its number, under the name Unspecified.
std::string AdErrorCodeName(int code) {
  switch (code) {
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NetworkError: return "NetworkError";
    case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
    case AdErrorCode::NoNetwork: return "NoNetwork";
    case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
    case AdErrorCode::NotReady: return "NotReady";
    case AdErrorCode::DisplayFailed: return "DisplayFailed";
    default: return "Unspecified";
  }
}

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
  }
  return "?";
}

}  // namespace kick

namespace kick::sim {

namespace {

using Thread = ServicePump::Thread;
ServicePump& pump() { return ServicePump::Get(); }

// Copies one setting under the lock, for example Read(&Settings::online). Two calls lock twice and
// may see different moments; values that must fit together need a single lock, as in
// ReadServerValues.
template <class T>
T Read(T Settings::*member) {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  return s.*member;
}

// Gives the shortest text that reads back as the same number, with a point whatever the locale:
// 0.1 stays 0.1. to_chars writes no terminating zero, so the end comes from r.ptr.
std::string NumberText(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string ParamText(const EventParameter& p) {
  if (auto* s = std::get_if<std::string>(&p.value)) return *s;
  if (auto* d = std::get_if<double>(&p.value)) return NumberText(*d);
  return std::to_string(std::get<int64_t>(p.value));
}

std::string UtcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // The variant with a caller's buffer is used because events may be logged from more than one
  // thread, and plain gmtime shares one result between them.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Each digit carries 4 random bits, so 16 digits make 64 bits. The generator is seeded once, on
// first use.
std::string RandomHex(int digits) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < digits; ++i) out += hex[rng() % 16];
  return out;
}

// A text fit for one log line: control characters shown as '?', long texts cut.
std::string Printable(const std::string& text) {
  std::string out;
  // Cuts by bytes, so a text of 250 becomes 200 plus three dots. The unsigned type matters: with a
  // signed char, the bytes of non-English letters would be negative and turn into '?'.
  for (unsigned char c : text.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

// --- settings ---------------------------------------------------------------

Settings& settings() {
  // Built on first use, so it is ready whichever file asks first. Both simulated service files
  // work on this one object.
  static Settings s;
  return s;
}

// Sets the fields one by one because the object also holds the mutex locked here, which cannot be
// assigned. A new setting needs its default here too. Empty fill maps mean that everything fills,
// and an empty dataFolder means that events and scores are not written to disk.
void Settings::Reset() {
  std::lock_guard lock(mutex);
  memoryMB.reset();
  online = true;
  fill.clear();
  fillUnit.clear();
  displayFails.clear();
  errorCode = AdErrorCode::NoFill;
  latency = 0.5;
  showSeconds = 5;
  rewardedCompletes = true;
  revenue = 0.002;
  networkName = "SimNetwork";
  tablet = false;
  density = 2.75f;
  admobInitStatus = true;
  admobFill.clear();
  admobDisplayFails.clear();
  admobLatency = 0.5;
  dependencies = DependencyStatus::Available;
  dependencyTask = "completed";
  fetch = "success";
  remoteOverrides.clear();
  remoteCleared = false;
  remoteFile.clear();
  signIn = true;
  scoreSubmit = true;
  socialInit = true;
  permissions = "granted";
  permissionDelay = 2;
  impressionsFail = false;
  systemBrowser = false;
  dataFolder.clear();
}

// --- analytics --------------------------------------------------------------

void SimAnalytics::CheckAndFixDependencies(std::function<void(const DependencyCheck&)> done) {
  ServiceLog::Emit("analytics", "check dependencies");
  pump().Schedule(0.1, Thread::Main, [done = std::move(done)] {
    DependencyCheck check;
    // Read when the task runs, so a change within the 0.1 s still counts. Any text other than
    // cancelled or failed is treated as a completed task, and the status is filled in whichever it
    // is.
    std::string task = Read(&Settings::dependencyTask);
    check.cancelled = task == "cancelled";
    check.faulted = task == "failed";
    if (check.faulted) check.error = "Dependency check failed (simulated)";
    check.status = Read(&Settings::dependencies);
    if (done) done(check);
  });
}

// Sends the event to the service log as text and, when a data folder is set, appends it to a file
// there.
void SimAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (auto& p : parameters) texts.emplace_back(p.name, ParamText(p));
  ServiceLog::Event(name, texts);

  auto folder = Read(&Settings::dataFolder);
  if (folder.empty()) return;
  Json line = Json::Object();
  line["time"] = UtcNow();
  line["name"] = name;
  Json params = Json::Object();
  // Stores the value with its own type, so a number stays a number in the file, while the log line
  // above has everything as text.
  for (auto& p : parameters) std::visit([&](auto& v) { params[p.name] = v; }, p.value);
  line["params"] = params;
  // One JSON object per line; analytics may come from the ad worker, so appends are serialised.
  static std::mutex fileMutex;
  std::lock_guard lock(fileMutex);
  std::ofstream out(folder / "analytics.jsonl", std::ios::app);
  // If the file cannot be opened, the line is dropped without a warning. The folder is not created
  // here.
  if (out) out << DumpJson(line, -1) << '\n';
}

// --- remote configuration ------------------------------------------------------

std::map<std::string, std::string> SimRemoteConfig::ReadServerValues() const {
  std::map<std::string, std::string> values;
  auto& s = settings();
  std::filesystem::path file;
  bool cleared;
  std::map<std::string, std::string> overrides;
  {
    // Copies what is needed and releases the lock, so that reading and parsing the file does not
    // hold up other users of the settings.
    std::lock_guard lock(s.mutex);
    file = s.remoteFile;
    cleared = s.remoteCleared;
    overrides = s.remoteOverrides;
  }
  // Clearing drops the file's values; the overrides below still apply.
  if (!cleared) {
    if (file.empty()) file = ContentFile("remote_config.json");
    if (auto text = Files::ReadAllText(file)) {
      auto json = ParseJson(*text);
      if (json && json->IsObject()) {
        for (auto& [key, value] : json->Members()) values[key] = DumpJson(value, -1);
      } else {
        Log::Warning("Remote configuration file is not a JSON object: " + file.string());
      }
    }
  }
  for (auto& [key, value] : overrides) {
    if (value.empty())
      values.erase(key);
    else
      values[key] = value;
  }
  return values;
}

// The result waits in fetched_, and the getters see it only after ActivateAsync. The callback's
// value tells whether the fetch came to an end, not whether it worked: a failed fetch reports true
// and leaves the outcome in status_.
void SimRemoteConfig::FetchAsync(double, std::function<void(bool completed)> done) {
  ServiceLog::Emit("remote-config", "fetch");
  pump().Schedule(0.2, Thread::Main, [this, done = std::move(done)] {
    std::string mode = Read(&Settings::fetch);
    bool online = Read(&Settings::online);
    // The status stays what it was before, since this fetch has no outcome.
    if (mode == "unfinished") {
      ServiceLog::Emit("remote-config", "fetch unfinished");
      if (done) done(false);
      return;
    }
    if (mode == "failure" || !online) {
      // Values from an earlier successful fetch are kept and can still be activated.
      status_ = FetchStatus::Failure;
      ServiceLog::Emit("remote-config", "fetch failed");
    } else {
      status_ = FetchStatus::Success;
      fetched_ = ReadServerValues();
      hasFetched_ = true;
      fetchTime_ = UtcNow();
      ServiceLog::Emit("remote-config", "fetched " + std::to_string(fetched_.size()) + " values");
    }
    if (done) done(true);
  });
}

void SimRemoteConfig::ActivateAsync(std::function<void(bool changed)> done) {
  pump().Schedule(0, Thread::Main, [this, done = std::move(done)] {
    // Compared before the copy below, which would make both sides equal. Activating again without
    // a new fetch reports no change.
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    hasFetched_ = false;
    ServiceLog::Emit("remote-config", "activate");
    if (done) done(changed);
  });
}

// Reads activated values only, and gives 0 for a missing key or text that is not JSON. Booleans
// count as 1 or 0. A string is read up to its first character that does not fit: "2.5" gives 2.5,
// "12px" gives 12, "abc" gives 0.
double SimRemoteConfig::GetDouble(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return 0;
  auto json = ParseJson(it->second);
  if (!json) return 0;
  if (json->IsNumber()) return json->AsDouble();
  if (json->IsBool()) return json->AsBool() ? 1 : 0;
  if (json->IsString()) {
    double v = 0;
    auto& s = json->AsString();
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
  }
  return 0;
}

// Any number other than 0 is true. Of the strings, only the exact spellings below count, so "TRUE"
// gives false.
bool SimRemoteConfig::GetBool(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return false;
  auto json = ParseJson(it->second);
  if (!json) return false;
  if (json->IsBool()) return json->AsBool();
  if (json->IsNumber()) return json->AsDouble() != 0;
  if (json->IsString()) {
    auto s = json->AsString();
    return s == "true" || s == "True" || s == "1";
  }
  return false;
}

// A JSON string loses its quotes; other values come back as their JSON text, so the number 2 gives
// "2". An override that is not valid JSON is returned as it was typed.
std::string SimRemoteConfig::GetString(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return "";
  auto json = ParseJson(it->second);
  if (json && json->IsString()) return json->AsString();
  return it->second;
}

void SimRemoteConfig::Reset() {
  status_ = FetchStatus::Pending;
  fetchTime_.clear();
  fetched_.clear();
  hasFetched_ = false;
  active_.clear();
}

// --- crash reports and messaging ---------------------------------------------------

void SimCrash::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  ServiceLog::Emit("crash", std::string("uncaught-as-fatal ") + (fatal ? "true" : "false"));
}

// A second call replaces the message handler and issues a new token. The token callback lives only
// in the posted task.
void SimMessaging::Subscribe(std::function<void(const std::string& token)> tokenReceived,
                             std::function<void(const std::string& message)> messageReceived) {
  onMessage_ = std::move(messageReceived);
  ServiceLog::Emit("messaging", "subscribe");
  pump().Schedule(0.5, Thread::Main, [tokenReceived = std::move(tokenReceived)] {
    // The token is handed to the game only; it never reaches a log line or a file.
    ServiceLog::Emit("messaging", "token issued");
    if (tokenReceived) tokenReceived(RandomHex(64));
  });
}

void SimMessaging::Deliver(const std::string& message) {
  ServiceLog::Emit("messaging", "message");
  pump().Schedule(0, Thread::Main, [this, message] {
    // The handler is looked up on delivery, so a message still queued when Reset runs is dropped.
    if (onMessage_) onMessage_(message);
  });
}

void SimMessaging::Reset() { onMessage_ = nullptr; }

// --- impression analytics -------------------------------------------------------------

void SimImpressions::PreInit(const std::string&) {
  std::lock_guard lock(mutex_);
  preInit_ = true;
  ServiceLog::Emit("impressions", "pre-init");
}

void SimImpressions::Init(const std::string&, const std::string&, const ImpressionConfig& config) {
  std::lock_guard lock(mutex_);
  initialized_ = true;
  // Kept over repeated Init calls, so the id stays the same until Reset clears it.
  if (distinctId_.empty()) distinctId_ = "sim-" + RandomHex(16);
  ServiceLog::Emit("impressions", std::string("init debug=") + (config.debugMode ? "true" : "false"));
}

bool SimImpressions::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string SimImpressions::DistinctId() const {
  std::lock_guard lock(mutex_);
  return distinctId_;
}

// Fills in error only when the record is refused; on success the caller's text is left untouched.
bool SimImpressions::TrackAdImpression(const ImpressionRecord& r, std::string& error) {
  if (Read(&Settings::impressionsFail)) {
    error = "impression refused by the service";
    ServiceLog::Emit("impressions", "refused type=" + std::to_string(r.adType));
    return false;
  }
  ServiceLog::Emit("impressions", "ad platform=" + r.adPlatform + " mediation=" + r.mediationPlatform + " type=" +
                                      std::to_string(r.adType) + " ecpm=" + NumberText(r.ecpm) + " currency=" + r.currency);
  return true;
}

void SimImpressions::Reset() {
  std::lock_guard lock(mutex_);
  preInit_ = initialized_ = false;
  distinctId_.clear();
}

// --- game services --------------------------------------------------------------------

void SimGames::Activate() {
  activated_ = true;
  ServiceLog::Emit("games", "activate");
}

void SimGames::Authenticate(std::function<void(bool success)> done) {
  ServiceLog::Emit("games", "sign-in");
  pump().Schedule(1.0, Thread::Main, [this, done = std::move(done)] {
    // Judged when the task runs: Activate must have been called by then. A failed attempt also
    // ends an earlier sign-in, because the flag is overwritten.
    signedIn_ = activated_ && Read(&Settings::signIn) && Read(&Settings::online);
    ServiceLog::Emit("games", signedIn_ ? "signed in" : "sign-in failed");
    if (done) done(signedIn_);
  });
}

// Must run before best_ is changed, since SaveBoards writes the whole map and would replace scores
// that were not read yet.
void SimGames::LoadBoards() {
  if (loaded_) return;
  // Set before reading, so a missing or unreadable file is tried once and not on each call.
  loaded_ = true;
  auto folder = Read(&Settings::dataFolder);
  if (folder.empty()) return;
  auto text = Files::ReadAllText(folder / "leaderboards.json");
  if (!text) return;
  auto json = ParseJson(*text);
  if (!json || !json->IsObject()) return;
  for (auto& [id, value] : json->Members())
    if (value.IsInteger()) best_[id] = value.AsInteger().value_or(0);
}

void SimGames::SaveBoards() const {
  auto folder = Read(&Settings::dataFolder);
  if (folder.empty()) return;
  Json json = Json::Object();
  for (auto& [id, score] : best_) json[id] = score;
  std::error_code ec;
  // A failure here is not checked on its own: the write below then fails and logs the warning.
  std::filesystem::create_directories(folder, ec);
  if (!Files::WriteAllText(folder / "leaderboards.json", DumpJson(json)))
    Log::Warning("Could not write the local leaderboards");
}

void SimGames::ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool success)> done) {
  pump().Schedule(0.2, Thread::Main, [this, score, leaderboardId, done = std::move(done)] {
    bool ok = signedIn_ && Read(&Settings::scoreSubmit) && Read(&Settings::online) && !leaderboardId.empty();
    if (ok) {
      LoadBoards();
      auto& best = best_[leaderboardId];
      // Keeps the higher score: with 120 stored, a report of 90 leaves 120 and still succeeds. A
      // new board starts from 0, so a negative first score is stored as 0.
      best = std::max(best, score);
      SaveBoards();
    }
    ServiceLog::Emit("games", (ok ? "score " : "score refused ") + leaderboardId + " " + std::to_string(score));
    if (done) done(ok);
  });
}

void SimGames::ShowLeaderboardUI(const std::string& leaderboardId) { ServiceLog::Emit("games", "show leaderboard " + leaderboardId); }

void SimGames::ShowAllLeaderboardsUI() { ServiceLog::Emit("games", "show leaderboards"); }

long long SimGames::BestScore(const std::string& leaderboardId) const {
  // Reading may come before any report, so the file is loaded on demand even from this const
  // method. An unknown board gives 0.
  const_cast<SimGames*>(this)->LoadBoards();
  auto it = best_.find(leaderboardId);
  return it == best_.end() ? 0 : it->second;
}

void SimGames::Reset() {
  activated_ = signedIn_ = false;
  best_.clear();
  // Makes the next use read the file again, so scores already saved come back after a reset.
  loaded_ = false;
}

// --- social SDK -----------------------------------------------------------------------

void SimSocial::Init(std::function<void()> done) {
  ServiceLog::Emit("social", "init");
  pump().Schedule(0.5, Thread::Main, [this, done = std::move(done)] {
    initialized_ = Read(&Settings::socialInit);
    ServiceLog::Emit("social", initialized_ ? "initialised" : "init failed");
    if (done) done();
  });
}

void SimSocial::ActivateApp() { ServiceLog::Emit("social", initialized_ ? "activate" : "activate refused: not initialised"); }

// --- permissions -----------------------------------------------------------------------

bool SimPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
  std::string mode = Read(&Settings::permissions);
  if (mode == "granted") return true;
  if (mode == "denied") return false;
  auto it = grantAt_.find(permission);
  return it != grantAt_.end() && pump().Now() >= it->second;
}

void SimPermissions::RequestUserPermission(const std::string& permission) {
  std::string mode = Read(&Settings::permissions);
  ServiceLog::Emit("permissions", "request " + permission);
  // The first request sets the time, and asking again does not push it back. Nothing is recorded
  // in the other modes, so after a switch to later a new request is needed.
  if (mode == "later" && !grantAt_.count(permission)) grantAt_[permission] = pump().Now() + Read(&Settings::permissionDelay);
}

void SimPermissions::Reset() { grantAt_.clear(); }

// --- device ----------------------------------------------------------------------------

bool SimReachability::IsOnline() const { return Read(&Settings::online); }

// Reads name, number and unit in turn from the Linux memory report and turns kB into MB: 8000000
// gives 7812. Gives 0 where the report cannot be read.
int MachineMemoryMB() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kb = 0;
  std::string unit;
  while (in >> key >> kb >> unit)
    if (key == "MemTotal:") return static_cast<int>(kb / 1024);
  return 0;
}

int SimMemory::SystemMemorySizeMB() const {
  if (auto mb = Read(&Settings::memoryMB)) return *mb;
  // A value from the settings wins and can change at any time; the machine's own size is read once
  // and kept.
  static const int machine = MachineMemoryMB();
  return machine;
}

bool IsWebAddress(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == ':' || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool SimBrowser::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open a non-web address: " + Printable(url));
    ServiceLog::Emit("browser", "refused " + Printable(url));
    return false;
  }
  ServiceLog::Emit("browser", "open " + url);
  // With the system browser switched off, a valid address is logged and reported as opened, and no
  // program is started.
  if (!Read(&Settings::systemBrowser)) return true;
  // The address goes to xdg-open as its own argument: no shell ever sees it.
  std::string program = "xdg-open";
  // The list must end with a null pointer. The cast is there for the type of the call, which does
  // not write to the text. The check above guarantees that the address starts with http, so it
  // cannot be taken for an option.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Warning("Could not start the system browser");
    return false;
  }
  // A finished child stays in the process table until someone waits for it. Waiting on a thread of
  // its own keeps the game from standing still, so true means that the program was started, not
  // that the page has opened.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace kick::sim
