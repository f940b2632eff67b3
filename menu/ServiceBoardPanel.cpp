/*
 * Both views fill the same title and body and then show the panel, so opening one replaces the
 * other. Scores and the sign-in state are asked of the game services at each opening and do not
 * change while the panel stays up. The view's name is kept for the property table and returns to
 * "-" on Close.
 */
#include "menu/ServiceBoardPanel.h"

#include "platform/GameObject.h"
#include "platform/Properties.h"
#include "platform/services/GameServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "services/PlayGamesManager.h"

using namespace kick;

void ServiceBoardPanel::ShowLeaderboards() {
  Services::Games().ShowAllLeaderboardsUI();
  const struct {
    LeaderboardMode mode;
    const char* title;
  } kBoards[] = {{LeaderboardMode::oneway, "One way"},
                 {LeaderboardMode::twoway, "Two way"},
                 {LeaderboardMode::time_attack, "Time attack"},
                 {LeaderboardMode::bomb_attack, "Bomb"}};
  std::string text;
  for (const auto& b : kBoards) {
    // A best of 0 or less counts as none: 0 gives "One way: no score yet", 1200 gives "One way:
    // 1200".
    const long long best = Services::Games().BestScore(PlayGamesManager::GetLeaderboardIdForMode(b.mode));
    text += std::string(b.title) + ": " + (best > 0 ? std::to_string(best) : std::string("no score yet")) + "\n";
  }
  text += Services::Games().IsAuthenticated() ? "\nSigned in: your best scores are posted."
                                              : "\nNot signed in: scores are not posted.";
  if (title) title->text("LEADERBOARDS");
  if (body) body->text(text);
  shown_ = "leaderboards";
  if (panel) panel->SetActive(true);
}

void ServiceBoardPanel::ShowAchievements() {
  // The game services hold no achievements for this game: the panel says so
  // rather than a button doing nothing.
  if (title) title->text("ACHIEVEMENTS");
  if (body)
    body->text(Services::Games().IsAuthenticated() ? "No achievements unlocked yet."
                                                   : "Not signed in: achievements show once you are.");
  shown_ = "achievements";
  if (panel) panel->SetActive(true);
}

void ServiceBoardPanel::Close() {
  shown_ = "-";
  if (panel) panel->SetActive(false);
}

const kick::PropertyTable* ServiceBoardPanel::Properties() const {
  using F = kick::Fields<ServiceBoardPanel>;
  // The table refers to the member, not to a value, so one static table serves every board.
  static const kick::PropertyTable table = kick::PropertyTable::Of<ServiceBoardPanel>({
      F::Field("shown", &ServiceBoardPanel::shown_),
  });
  return &table;
}
