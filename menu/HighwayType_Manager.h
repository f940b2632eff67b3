// HighwayType_Manager: the highway variant panel (one way, two way, time
// attack, bomb) with the stored best score beside each variant.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Text;
}

class HighwayType_Manager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<kick::GameObject>> highlighters;  // one per variant
  kick::Handle<kick::Text> oneway_bestscore, twoway_bestscore, timer_bestscore, bomb_bestscore;

  static int _selectedRaceType;

  void Start() override { SetBestScores(); }
  void SetBestScores();
  void OnModeBtnClick(int index);

  const kick::PropertyTable* Properties() const override;
};
