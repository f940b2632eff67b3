// BalanceLabel: a text that shows one of the player's balances and follows
// it: it reads the balance when it is created and starts, and takes every
// announced change of it, shown or hidden (a hidden panel's label is already
// right when the panel comes up), so no payment has to refresh it.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "shell/PlayerPrefHandler.h"

class BalanceLabel : public kick::Behaviour {
 public:
  Balance balance = Balance::Coins;
  std::string prefix;     // before the number ("Coins: ")
  std::string suffix;     // after it (" Cr")
  bool grouped = false;   // thousands separated (1,250) rather than plain digits

  void Awake() override;
  void Start() override;  // again, for fields set after it was added
  void OnDestroy() override;
  ~BalanceLabel() override;

  void Show(int value);
  void ShowBalance() { Show(PlayerPrefHandler::GetBalance(balance)); }

 private:
  void StopFollowing();

  int listener_ = 0;
};
