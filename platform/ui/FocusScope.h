// FocusScope: how a panel is played with the keys and a gamepad. Put it on a
// panel's root when the panel needs more than the navigation finds by itself
// (see Navigation.h): which control Escape / B presses, where the focus
// starts, whether the panel shuts out everything under it, or whether its
// controls are a riding HUD the arrows must never wander over.
//
// A control belongs to the nearest scope above it (its own object counts).
#pragma once

#include <functional>

#include "platform/Behaviour.h"

namespace kick {

class FocusScope : public Behaviour {
 public:
  enum class Kind {
    // An ordinary panel: its controls take the focus while they can be seen.
    Panel,
    // Shuts out everything else while it is active: the topmost modal
    // scope's controls are the only ones the keys reach, and a modal scope
    // with no control (a loading screen) lets no key through at all.
    Modal,
    // On-screen riding controls: never focused, so arrows, Enter and Space
    // stay the game's; Escape / B / Start press the HUD's back (its pause)
    // when no panel with controls is shown.
    Hud,
  };
  Kind kind = Kind::Panel;
  // What Escape / B / Start do here: onBack when set, else a tap on `back`,
  // else a tap on the control whose name says back, close, cancel, resume or
  // no (see Navigation::FindBack).
  std::function<void()> onBack;
  Handle<GameObject> back;
  // Where the focus starts when the panel comes up; the top-left control otherwise.
  Handle<GameObject> first;

  std::string Describe() const override;
};

}  // namespace kick
