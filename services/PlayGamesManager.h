// PlayGamesManager: game-services sign-in and the four highway leaderboards.
#pragma once

#include <string>

#include "platform/Behaviour.h"

enum class LeaderboardMode { oneway = 0, twoway = 1, time_attack = 2, bomb_attack = 3 };

class PlayGamesManager : public kick::Behaviour {
 public:
  bool isGPGSInitialized = false;
  int lowMemoryThreshold = 2048;  // MB
  int systemMemory = 0;

  static PlayGamesManager* instance;

  ~PlayGamesManager() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  void PostScore(long long score, LeaderboardMode mode);
  void ShowSpecificLeaderboard(LeaderboardMode mode);
  void ShowLeaderboard();

  // The one-way board for any mode outside 1 to 3.
  static std::string GetLeaderboardIdForMode(LeaderboardMode mode);
  static const char* ModeName(LeaderboardMode mode);

  const kick::PropertyTable* Properties() const override;

 private:
  bool Ready(const char* what) const;  // initialised, roomy, signed in; else a warning
};
