// ServiceBoardPanel: what the game services hold for the player, shown in a
// panel of the menu: the four highway leaderboards (the best score the
// service keeps on each, and whether the player is signed in) and the
// achievements the service lists. On a phone the service draws its own
// screens; the desktop and a headless run have only this panel.
#pragma once

#include "platform/Behaviour.h"

namespace kick {
class Text;
}

class ServiceBoardPanel : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> panel;
  kick::Handle<kick::Text> title;
  kick::Handle<kick::Text> body;

  void ShowLeaderboards();
  void ShowAchievements();
  void Close();

  const kick::PropertyTable* Properties() const override;

 private:
  std::string shown_ = "-";
};
