// ModeSelectionManager: the mode panel's buttons. A press records the mode
// (`MainMenuManager::modeIndex`) and shows that mode's preview.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class ModeSelectionManager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> highlighters;  // one per mode button
  std::vector<kick::Handle<kick::GameObject>> Renders;       // one preview per mode (five)

  void OnModeBtnClick(int index);

  const kick::PropertyTable* Properties() const override;
};
