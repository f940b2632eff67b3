// InputMapper: turns SDL's events into the engine's input. Every key press
// goes through the player's key bindings (platform/KeyBindings): the riding
// keys (W A S D, Space, Left Shift by default) go by their place on the
// keyboard (scancode), so they sit under the left hand on any layout (Z Q S D
// on AZERTY); every other key goes by the name printed on it, and names shown
// to the player come from the layout too (KeyName). The mouse is the UI's pointer, the engine's mouse
// ("Mouse X/Y" follow its movement) and finger 0 of the touch screen, so
// on-screen controls work with a mouse as with a finger. Game controllers
// (plugged in at any time) feed the joystick axes and buttons in the usual
// layout (A, B, X, Y, LB, RB, Back, Start; sticks, LT and RT). The phone's
// tilt is simulated from the right stick or the ',' and '.' keys.
//
// Pointer motion is merged per frame: the mouse and each finger report their
// last position once, at FlushMotion (or before a press or a release, so a
// click lands where the pointer went), since a fast mouse sends many motion
// events a frame and each costs the UI a walk over what it could hit.
//
// While something covers the game (a full-screen ad, SetCovered), presses
// and motion of the mouse and the fingers do not reach it; when the cover
// comes up, every pointer held is let go (the UI hears an up without a
// click, touch reads a cancel), as a phone cancels the touches under an ad.
// Releases always go through, so nothing can stay held across the ad.
//
// Behaviours that only know the keyboard (the free-ride bike) still ride with
// a pad: RT holds W, LT holds S, the left stick or d-pad holds A / D, A holds
// Space and X holds LeftShift. A key reads as held while the keyboard or the
// pad holds it, so the two never fight.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/KeyBindings.h"
#include "platform/Vector.h"

namespace kick::desktop {

class InputMapper {
 public:
  void Init();
  void Shutdown();
  // The window's size in SDL's coordinates and in pixels (they differ on
  // high-density screens); pointer positions are turned into pixels with the
  // origin at the bottom left, as the engine has them.
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& e);
  // The pending motion of the mouse and the fingers, delivered once.
  void FlushMotion();
  void SetCovered(bool covered);
  bool covered() const { return covered_; }
  // Lets go of every key, mouse button and finger held (the window lost
  // focus: their releases would go to another window).
  void ReleaseAll();
  // The free-ride keys as they are bound, named as this keyboard's layout names them.
  static std::string KeyLegend();
  // A key's name on this keyboard's layout (a place key as the layout prints
  // it there); "" to let the bindings name it.
  static std::string KeyName(KeyCode key, bool byPlace);
  // Per-frame work that is not event driven (the simulated tilt).
  void Update(float dt);
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::optional<Vector2> pendingMouse_;
  bool pendingMouseHeld_ = false;  // the left button was down: finger 0 moves too
  std::map<int, Vector2> pendingFingers_;
  bool covered_ = false;
  Vector2 ToPixels(float x, float y) const;
  void SetPadKeys(SDL_GameController* pad);
  void ApplyKey(int key);
  BoundKeyboard keyboard_;  // the keys held, as the bindings turn them into game keys
  bool mouse_[3] = {};
  bool pad_[256] = {};
  float windowW_ = 1, windowH_ = 1, scaleX_ = 1, scaleY_ = 1;
  float tilt_ = 0;
  float stickTilt_ = 0;
};

}  // namespace kick::desktop
