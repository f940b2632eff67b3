// MobileControlManager: the phone's three steering layouts (tilt, touch
// buttons, drag), chosen under "MobileControlType", and the binding of the
// on-screen controls to the player's input.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class PlayerControl;

class MobileControlManager : public kick::Behaviour {
 public:
  static kick::Handle<MobileControlManager> instance;

  kick::Handle<PlayerControl> playerControl;
  kick::Handle<kick::GameObject> touchPanel, tiltPanel, dragPanel;
  kick::Handle<kick::GameObject> TouchBtnHighlighter, TiltBtnHighlighter, DragBtnHighlighter;

  void Awake() override;

  void UpdateControls(PlayerControl* control);
  void ChangeContrils(const std::string& prefKey);
};
