// ModeSelection and EnviromentSelection: the menu's simpler layout, a mode
// panel leading to an environment panel (highway, race) or to the challenge
// grid (stunts), with the mode kept in the save record.
#pragma once

#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Image;
}

class ModeSelection : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> modeSelection, envSelection, challengeSelection;
  int currentMode = 0;

  void SelectMode(int modeIndex) { currentMode = modeIndex; }
  void OnClickNext();
};

class EnviromentSelection : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> previousPanel;
  std::vector<kick::Handle<kick::Image>> envBtnImages;
  std::string selectedSprite, unSelectedSprite;

  void Start() override { SetSelectedEnv(0); }
  void SetSelectedEnv(int no);
  void OnClickBackButton();
};
