// BalanceLabel: a text that shows one of the player's balances and follows
// it: it reads the balance when it comes on and whenever a change of it is
// announced, so no payment has to refresh it.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "shell/PlayerPrefHandler.h"

class BalanceLabel : public kick::Behaviour {
 public:
  Balance balance = Balance::Coins;
  std::string prefix;     // before the number ("Coins: ")
  bool grouped = false;   // thousands separated (1,250) rather than plain digits

  void OnEnable() override;
  void Start() override;  // again, for fields set after it was added
  void OnDisable() override;
  ~BalanceLabel() override;

  void Show(int value);
  void ShowBalance() { Show(PlayerPrefHandler::GetBalance(balance)); }

 private:
  int listener_ = 0;
};
