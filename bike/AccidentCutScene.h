// AccidentCutScene: the crash cut-scene of the modes that ride the player's
// chosen bike: when enabled it shows that bike and its rider, in the
// environment chosen in the save file, and hides the others.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class AccidentCutScene : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> Bikes;             // in the garage's bike order
  std::vector<kick::Handle<kick::GameObject>> PlayerCharacters;  // the riders, same order
  std::vector<kick::Handle<kick::GameObject>> Mode;              // environment variants

 protected:
  void OnEnable() override;
};
