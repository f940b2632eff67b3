// Navigation: every canvas played with the keyboard alone or a gamepad alone.
// It runs once a frame, right after the input is read, for whatever scene is
// loaded; a scene needs no code of its own for it.
//
// What the keys reach: the interactable controls (Selectables) a finger could
// tap now, so nothing under a popup's dimmer, under a banner, under a
// full-screen ad, clipped out of a scroll view or off the screen; never the
// controls of a FocusScope::Kind::Hud; only those of the topmost active
// FocusScope::Kind::Modal while there is one (a modal scope without controls,
// a loading screen, lets no key through).
//
// The keys:
// - arrows, the d-pad or the left stick move the focus to the nearest control
//   that way (when none lies that way, round to the far side of the row or
//   column); Tab / Shift+Tab step through every control in reading order.
//   Left/Right (Up/Down on an upright slider) change a focused slider by a
//   tenth of its range (1 for whole numbers), flip a focused toggle, step a
//   Stepper, or call a control's onStep.
// - Enter, Space or A press the focused control (a text field starts typing;
//   Enter ends it, keeping the text; so does Escape).
// - Escape, B or Start: the shown panel's back (its scope's onBack or back
//   control, else the control named back / close / cancel / resume / no);
//   with no panel shown, the HUD scope's back, which is the game's pause.
// The focus starts on the panel's `first` control or its top-left one. The
// frame shows only while the keys are in use: the first key after a click
// or a touch shows where the focus is without acting; a touch or a click
// hides it again (and brings back the TouchOnly controls).
// Every key the navigation acts on is taken (Input::UseKeyDown), so the game
// below does not act on it again.
#pragma once

#include <vector>

#include "platform/ui/Rect.h"

namespace kick {

class GameObject;
class FocusScope;
class Selectable;

namespace Navigation {

// One frame's keys (the UI module calls it after Input::BeginFrame).
void Frame();

// The focused control, or null.
GameObject* Focused();
// Puts the focus on a control (null clears it).
void Focus(GameObject* control);
// Whether the player is on the keys or a gamepad (the frame shows, touch-only
// controls hide), or on the mouse or a touch screen.
bool UsingKeys();
void UsingKeys(bool keys);
// Where the focus frame goes now, in screen pixels from the bottom left:
// false when none shows.
bool FrameRect(Rect& screen);

// A control that reads the next key itself (a key-binding button waiting
// for the key to bind) takes every key from the navigation until it lets go
// or its object goes inactive: Escape, the arrows and Enter are then its own.
void CaptureKeys(GameObject* owner);
void ReleaseKeys();
bool KeysCaptured();

// What the keys reach now, in reading order (top row first, left to right).
std::vector<Selectable*> Controls();
// The scope a control answers to (the nearest above it), or null.
FocusScope* ScopeOf(const GameObject& object);

// The keys' actions, for tests and tools: each returns whether it did anything.
bool Move(int dx, int dy);  // dx, dy in screen terms (dy 1 is up)
bool Next(int step);        // 1 next in reading order, -1 previous
bool Step(int direction);   // -1 / 1 on a slider, toggle or stepper
bool Activate();
bool Back();

}  // namespace Navigation

}  // namespace kick
