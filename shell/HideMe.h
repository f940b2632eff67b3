// HideMe: a notice that hides itself `_time` seconds after it is shown, in
// real time when `_isRealTime` (so it also hides while the game is paused).
#pragma once

#include "platform/Behaviour.h"

class HideMe : public kick::Behaviour {
 public:
  bool _isRealTime = false;
  float _time = 0;

 protected:
  void OnEnable() override;

 private:
  kick::Routine Hide();
};
