// RaceCreditsText: shows the race credits balance (the racing kit's
// "Currency") on a text of the menu's track panel and of the race results.
// The balance is read again whenever the text is shown and while it is up,
// so a reward paid with the results already open is shown at once.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace kick {
class Text;
}

class RaceCreditsText : public kick::Behaviour {
 public:
  kick::Handle<kick::Text> text;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // "Credits : 12,500 Cr".
  static std::string Shown(int balance);

 private:
  void Refresh();
  bool shown_ = false;
  int balance_ = 0;
};
