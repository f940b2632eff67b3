// TimeTrialConfig: on the player's bike in a time trial. The AI rides the
// bike to the start line; the first crossing of the finish line starts the
// clock and hands the bike to the player.
#pragma once

#include "platform/Behaviour.h"

class TimeTrialConfig : public kick::Behaviour {
 public:
  bool runningRoutine = false;

  void Start() override;
  void OnTriggerEnter(kick::Collider& other) override;

 private:
  kick::Routine TimeTrialStart();
};
