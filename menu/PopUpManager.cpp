/*
 * Routes the menu's four buttons and the popup's two answers through one command handler. A main
 * button sends a plain command such as "Exit", which opens the popup; Yes and No then send
 * "ExitYes" or "ExitNo" back to the same handler. Only these strings tell which question is being
 * answered.
 */
#include "menu/PopUpManager.h"

#include "menu/MainMenuManager.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"

using namespace kick;

void PopUpManager::Start() {
  Handle<PopUpManager> self(this);
  auto bind = [&](const Handle<Button>& b, const char* command) {
    if (b)
      b->onClick.AddListener([self, command] {
        if (self) self->onMainButtonClicked(command);
      });
  };
  bind(moreButton, "More");
  bind(exitButton, "Exit");
  bind(privacyButton, "Privacy");
  bind(rateUsButton, "Rate");
}

// Null when this object has no children; Open and Close then have nothing to show or hide.
GameObject* PopUpManager::Popup() const {
  const Transform& t = gameObject().transform();
  return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

void PopUpManager::Open(const std::string& command, const char* title, const char* text) {
  if (heading) heading->text(title);
  if (description) description->text(text);
  Handle<PopUpManager> self(this);
  for (auto [button, suffix] : {std::pair{yes, "Yes"}, std::pair{no, "No"}}) {
    if (!button) continue;
    // Old listeners still carry the previous question's answer. If Rate was refused and Exit is
    // opened next, one press of Yes would otherwise send both "RateYes" and "ExitYes".
    button->onClick.RemoveAllListeners();
    std::string answer = command + suffix;
    button->onClick.AddListener([self, answer] {
      if (self) self->onMainButtonClicked(answer);
    });
  }
  if (auto* p = Popup()) p->SetActive(true);
}

void PopUpManager::Close() {
  if (auto* p = Popup()) p->SetActive(false);
}

void PopUpManager::ClearYes() {
  if (yes) yes->onClick.RemoveAllListeners();
}

void PopUpManager::onMainButtonClicked(const std::string& command) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  auto* ads = MaxAdsManager::instance;
  if (command == "Rate") return Open(command, "RATE US", "Would You Like To Rate This Game?");
  if (command == "More") return Open(command, "MORE GAMES", "Do You Want To Visit Our More Games?");
  if (command == "Privacy") return Open(command, "PRIVACY POLICY", "Do You Want To Visit Our Privacy Policy?");
  if (command == "Exit") return Open(command, "EXIT GAME", "Do You Want To Quit The Game?");
  // These answers close the popup even when there is no ad manager to act on them.
  if (command == "RateYes" || command == "MoreYes" || command == "PrivacyYes") {
    if (ads) {
      if (command == "RateYes") ads->OpenRateUs();
      else if (command == "MoreYes") ads->OpenMoreGames();
      else ads->OpenPrivacyPolicy();
    }
    Close();
    // Yes stays unbound until the next Open, so a further press can't repeat the action.
    ClearYes();
    return;
  }
  if (command == "ExitYes") {
    Engine::Get().Quit();
    return;
  }
  if (command == "RateNo" || command == "MoreNo" || command == "PrivacyNo" || command == "ExitNo") Close();
}
