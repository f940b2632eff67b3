#include "app/runner/WindowFocus.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace kick {

void WindowFocus::FocusChanged(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (Engine* e = Engine::TryGet()) e->SendApplicationFocus(focused);
  Update();
}

void WindowFocus::VisibilityChanged(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (Engine* e = Engine::TryGet()) e->SendApplicationPause(!visible);
  Update();
}

void WindowFocus::Update() {
  bool hold = !focused_ || !visible_;
  if (hold == holding_) return;
  holding_ = hold;
  if (hold) {
    heldTimeScale_ = Time::timeScale();
    Time::timeScale(0);
    if (releaseInput) releaseInput();
    if (mute) mute(true);
    return;
  }
  // A game that set its own time scale meanwhile (a pause menu closing on a
  // real-time wait) keeps it; only the window's own hold is undone.
  if (Time::timeScale() == 0) Time::timeScale(heldTimeScale_);
  if (mute) mute(false);
}

}  // namespace kick
