// WindowFocus: what the window's state means to the game, the desktop's
// habits put in the phone's terms.
//
// - Minimising or hiding the window is the phone's "background": the game
//   hears the pause notification going and coming back (the ads then show
//   their resume interstitial, as on a phone).
// - Losing focus is not: another window in front is no reason for an ad. An
//   unfocused window holds the game instead (the clock's window hold: game
//   time stands still whatever its time scale, sound muted) and
//   lets it go on when focused again; whatever keys, buttons and fingers were
//   held are let go, since their releases will go to the other window.
//
// Both are plain calls, so the front end feeds them from its window events and
// a script or a test from its own commands.
#pragma once

#include <functional>

namespace kick {

class WindowFocus {
 public:
  // Front-end hooks: let go of everything held; silence or restore the output.
  std::function<void()> releaseInput;
  std::function<void(bool muted)> mute;

  void FocusChanged(bool focused);
  void VisibilityChanged(bool visible);

  bool focused() const { return focused_; }
  bool visible() const { return visible_; }
  // Held by the window: unfocused or out of sight.
  bool holding() const { return holding_; }

 private:
  void Update();

  bool focused_ = true;
  bool visible_ = true;
  bool holding_ = false;
};

}  // namespace kick
