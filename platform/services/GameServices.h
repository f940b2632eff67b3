// GameServices: game-services sign-in and leaderboards. Notifications on the main loop.
#pragma once

#include <functional>
#include <string>

namespace kick {

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  virtual void ShowAllLeaderboardsUI() = 0;
  // The best score posted to a leaderboard (0 when none).
  virtual long long BestScore(const std::string& leaderboardId) const = 0;
};

}  // namespace kick
