// InputMapper: turns SDL's events into the engine's input. Keys go to
// kick::Input by key code; the mouse is the UI's pointer, the engine's mouse
// ("Mouse X/Y" follow its movement) and finger 0 of the touch screen, so
// on-screen controls work with a mouse as with a finger. Game controllers
// (plugged in at any time) feed the joystick axes and buttons in the usual
// layout (A, B, X, Y, LB, RB, Back, Start; sticks, LT and RT). The phone's
// tilt is simulated from the right stick or the ',' and '.' keys.
#pragma once

#include <SDL.h>

#include <map>

namespace kick::desktop {

class InputMapper {
 public:
  void Init();
  void Shutdown();
  // Feeds one event; `windowHeight` flips SDL's top-down y to the engine's bottom-up.
  void Handle(const SDL_Event& e, int windowHeight);
  // Per-frame work that is not event driven (the simulated tilt).
  void Update(float dt);
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  float tilt_ = 0;
  float stickTilt_ = 0;
};

}  // namespace kick::desktop
