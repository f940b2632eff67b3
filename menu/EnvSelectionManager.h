// EnvSelectionManager: the environment buttons of the highway panel and the
// track buttons of the racing panel; both record `selectedEnv`.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class EnvSelectionManager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> highlighters;          // highway environments
  std::vector<kick::Handle<kick::GameObject>> highlighters_racing;   // racing tracks

  static int selectedEnv;

  void OnModeBtnClick(int index);

  std::string Describe() const override;
};
