// PopUpManager: the confirmation popup behind the menu's Rate, More games,
// Privacy and Exit buttons. The popup is the first child of this object;
// each open binds Yes and No afresh, so a press acts once.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class Button;
class Text;
}  // namespace kick

class PopUpManager : public kick::Behaviour {
 public:
  kick::Handle<kick::Button> moreButton, exitButton, privacyButton, rateUsButton;
  kick::Handle<kick::Button> yes, no;
  kick::Handle<kick::Text> heading, description;
  std::string moreGamesLink, privacyPolicyLink;  // not used: the ad manager holds the addresses

  void Start() override;
  void onMainButtonClicked(const std::string& command);

 private:
  kick::GameObject* Popup() const;
  void Open(const std::string& command, const char* title, const char* text);
  void Close();
  void ClearYes();
};
