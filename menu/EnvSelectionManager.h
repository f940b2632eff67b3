// EnvSelectionManager: the environment buttons of the highway panel and the
// track buttons of the racing panel. Each panel keeps its own choice (the
// highway's `selectedEnv`, the race's `selectedTrack`), back to the first
// entry whenever the mode panel opens it: a track picked for a race must
// never reach the highway, which has fewer environments.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

class EnvSelectionManager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> highlighters;          // highway environments
  std::vector<kick::Handle<kick::GameObject>> highlighters_racing;   // racing tracks

  static int selectedEnv;    // highway environment
  static int selectedTrack;  // racing track

  void OnModeBtnClick(int index);
  // The mode panel opened the racing (true) or highway panel: its choice
  // starts again from the first entry.
  void OpenPanel(bool racing);

  const kick::PropertyTable* Properties() const override;
};
