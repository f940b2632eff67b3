/*
 * Signs the player in to the platform's game service shortly after start, posts scores and opens
 * leaderboards. Start measures the device memory and, if there is enough, schedules Init, which
 * activates the service and begins a sign-in whose result arrives in a callback. PostScore,
 * ShowSpecificLeaderboard and ShowLeaderboard each pass through Ready first, so a call made before
 * sign-in completes is dropped with a warning, not queued.
 */
#include "services/PlayGamesManager.h"

#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "services/ServicesConfig.h"

using namespace kick;

PlayGamesManager* PlayGamesManager::instance = nullptr;

PlayGamesManager::~PlayGamesManager() {
  // Cleared only while it still points here, so an instance that took over in Awake keeps its
  // place.
  if (instance == this) instance = nullptr;
}

void PlayGamesManager::Awake() { instance = this; }

void PlayGamesManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayGamesManager::Start() {
  systemMemory = Services::Memory().SystemMemorySizeMB();
  // With the default threshold 2047 MB stops here and 2048 MB goes on. After a stop Init is not
  // scheduled, so Ready keeps refusing.
  if (systemMemory < lowMemoryThreshold) {
    Log::Warning("Play Games not initialized due to low memory: " + std::to_string(systemMemory) + " MB");
    return;
  }
  Invoke("Init", 4, [this] { Init(); });
}

void PlayGamesManager::Init() {
  isGPGSInitialized = true;
  auto& games = Services::Games();
  games.Activate();
  // A failed sign-in is not retried in this run.
  games.Authenticate([](bool success) { Log::Info(success ? "Play Games sign-in successful" : "Play Games sign-in failed"); });
}

bool PlayGamesManager::Ready(const char* what) const {
  // Tested left to right, so the service is asked for its sign-in state only after Init has run.
  if (!isGPGSInitialized || systemMemory < lowMemoryThreshold || !Services::Games().IsAuthenticated()) {
    Log::Warning(std::string("Cannot ") + what + ": not signed in to Play Games");
    return false;
  }
  return true;
}

const char* PlayGamesManager::ModeName(LeaderboardMode mode) {
  switch (mode) {
    case LeaderboardMode::twoway: return "twoway";
    case LeaderboardMode::time_attack: return "time_attack";
    case LeaderboardMode::bomb_attack: return "bomb_attack";
    default: return "oneway";
  }
}

std::string PlayGamesManager::GetLeaderboardIdForMode(LeaderboardMode mode) {
  auto& c = ServicesConfig::Get();
  switch (mode) {
    case LeaderboardMode::twoway: return c.leaderboardTwoWay;
    case LeaderboardMode::time_attack: return c.leaderboardTimeAttack;
    case LeaderboardMode::bomb_attack: return c.leaderboardBomb;
    default: return c.leaderboardOneWay;
  }
}

void PlayGamesManager::PostScore(long long score, LeaderboardMode mode) {
  if (!Ready("post score")) return;
  // Copied into the callback by value, because the result may arrive after this method has
  // returned.
  std::string name = ModeName(mode);
  Services::Games().ReportScore(score, GetLeaderboardIdForMode(mode), [name](bool success) {
    if (success)
      Log::Info("Score posted to leaderboard: " + name);
    else
      Log::Warning("Failed to post score to leaderboard: " + name);
  });
}

void PlayGamesManager::ShowSpecificLeaderboard(LeaderboardMode mode) {
  if (!Ready("show leaderboard")) return;
  std::string id = GetLeaderboardIdForMode(mode);
  // A configuration that lacks this board leaves its id empty, and no board is opened then.
  if (id.empty()) return;
  Services::Games().ShowLeaderboardUI(id);
  Log::Info(std::string("Showing leaderboard: ") + ModeName(mode));
}

void PlayGamesManager::ShowLeaderboard() {
  if (!Ready("show leaderboards")) return;
  Services::Games().ShowAllLeaderboardsUI();
}

const kick::PropertyTable* PlayGamesManager::Properties() const {
  using F = kick::Fields<PlayGamesManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<PlayGamesManager>({
      F::Field("isGPGSInitialized", &PlayGamesManager::isGPGSInitialized),
      F::Show("signedIn", [](const PlayGamesManager&) { return Services::Games().IsAuthenticated(); }),
  });
  return &table;
}
