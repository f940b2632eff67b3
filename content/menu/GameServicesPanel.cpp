// The game services' board: leaderboards and achievements.
#include "content/menu/MainMenuPanels.h"

#include <string>

#include "menu/MainMenuManager.h"
#include "menu/ServiceBoardPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent::mainmenu {

// The game services' leaderboards and achievements, in a panel over the menu.
GameObject* BuildServiceBoard(Built& m) {
  // The OnLeaderboardBtnClick and OnAchievementBtnClick buttons must exist before this runs, as
  // they are looked up by name and used unchecked.
  auto* panel = menucontent::Panel("ServiceBoardPanel", m.root, {0, 0, 1920, 1080}, kDim);
  auto* box = content::Panel("ServiceBoardBox", &panel->transform(), {460, 190, 1000, 700}, kPanel);
  auto* board = panel->AddComponent<ServiceBoardPanel>();
  board->panel = panel;
  // Title and text start empty because one panel serves both boards; which one appears depends on
  // the Show method called.
  board->title = content::Label("ServiceBoardTitle", &box->transform(), {560, 780, 800, 90}, "", 60, kGold);
  board->body = content::Label("ServiceBoardText", &box->transform(), {540, 330, 840, 430}, "", 40);
  Btn("ServiceBoardClose", &box->transform(), {810, 220, 300, 90}, "CLOSE", Call(board, &ServiceBoardPanel::Close), kGrey);
  Handle<ServiceBoardPanel> h(board);
  Handle<MainMenuManager> menu(m.menu);
  // Board and menu are held by Handle and tested apart, so a missing menu costs the click sound
  // but not the board.
  Named("OnLeaderboardBtnClick")->GetComponent<Button>()->onClick.AddListener([h, menu] {
    if (menu) menu->PlayButtonClicksfx();
    if (h) h->ShowLeaderboards();
  });
  Named("OnAchievementBtnClick")->GetComponent<Button>()->onClick.AddListener([h, menu] {
    if (menu) menu->PlayButtonClicksfx();
    if (h) h->ShowAchievements();
  });
  // Not stored in the menu here, so the caller has to keep the pointer if it needs the panel.
  return panel;
}

}  // namespace menucontent::mainmenu
