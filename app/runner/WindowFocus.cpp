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
  // The clock's hold leaves the game's own time scale alone: a pause menu
  // that closed on a real-time wait meanwhile has its way when it ends.
  Time::Hold(TimeHold::Window, hold);
  if (hold && releaseInput) releaseInput();
  if (mute) mute(hold);
}

}  // namespace kick
