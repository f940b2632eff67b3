// EventSystem: turns pointers (the mouse, fingers, a script's taps) into UI
// events. Events are delivered at once, inside the call that feeds them.
//
// Hit testing: among the visible elements that are raycast targets (and not
// under a canvas group that lets taps through) whose drawn quad holds the
// point (turned as drawn; an element of no area holds none; a scroll view's
// mask cuts it), the topmost wins: the highest canvas sorting order, then the
// one drawn later (a later sibling, a deeper child). Delivery: see
// PointerEvents.h.
//
// A click is a release on the object that took the down, unless a drag began
// in between: a finger that wobbles on a button still clicks it, and only
// something that would drag (a scroll view, a steering surface) turns the
// gesture into a drag. A drag begins once the pointer is DragThresholdPixels()
// or more from where it went down (at the first move for handlers that ask
// for it); when the object that took the down is not the one being dragged,
// that object gets its up then. The threshold is a physical distance, so a
// finger on a dense phone screen needs to travel as far as on the desktop.
//
// Hits are found fresh for downs and ups. Moves, the bulk of the traffic (ten
// fingers, the mouse), share one list of what can be hit, built on the first
// move after the UI may have changed: a new frame, any event handler run,
// anything destroyed. Code that changes the UI between two moves in one frame
// without going through a handler (a test, a tool) calls InvalidateHits().
//
// Pointer ids: -1 the mouse, 0.. the fingers of the device, kFirstScriptFinger
// + N a script's `touch` finger N, kFirstScriptTap and up a script's taps,
// presses and drags (each its own, so a scripted tap never lifts a finger a
// script holds down).
//
// Pointer state belongs to the running engine: a new engine starts with no
// pointer down and nothing focused.
#pragma once

#include <string>

#include "platform/Vector.h"

namespace kick {

class GameObject;
class InputField;
class UiElement;

namespace EventSystem {

// In points of 1/96 inch: 10 pixels on a 96-dpi desktop screen, 30 on a 288-dpi phone.
constexpr float kDragThreshold = 10;
float DragThresholdPixels();
constexpr int kMousePointer = -1;
constexpr int kFirstScriptFinger = 1000;  // to 1999
constexpr int kFirstScriptTap = 2000;
// Every pointer from here up is a script's (window focus does not touch them).
constexpr int kFirstScriptPointer = kFirstScriptFinger;

// How a script's tap reaches its element: as a finger at the element's
// centre (whatever lies on top takes it), or straight on the element, as if
// nothing covered it (for tests of the element itself).
enum class Reach { Finger, Direct };

void PointerDown(int pointerId, Vector2 screenPos);
void PointerMove(int pointerId, Vector2 screenPos);
void PointerUp(int pointerId, Vector2 screenPos);

// The topmost element's object at a screen point, or null.
GameObject* Hit(Vector2 screenPos);
// Whether the point lies on the element as it is drawn (its screen corners,
// turned or mirrored as they may be): hit testing and drawing share them. An
// element of no area (a popup at scale 0) is not hit anywhere.
bool HitsElement(const UiElement& element, Vector2 screenPos);
// The next move builds its list of what can be hit afresh.
void InvalidateHits();
// Whether a pointer holds the object down now (it took the down, no up yet):
// what an on-screen hold button shows as pressed.
bool IsHeld(const GameObject& object);
// Lets go of the mouse and every finger that is down, each with the up its
// press expects but no click (the window lost focus: nothing may stay held,
// and a button let go in place was not tapped). A script's presses are its
// own and stay.
void ReleaseAll();
// Every pointer lets go at once, a script's too, as a phone cancels the
// touches when something covers the game (a full-screen ad): the object each
// one holds gets its up, a drag its end, and nothing is clicked or dropped.
void CancelAll();
// Whether that pointer is over a UI element now (the mouse: where it last was;
// a finger: only while it is down).
bool IsPointerOverGameObject(int pointerId = kMousePointer);
bool IsPointerDown(int pointerId);

// Act on an element by object, as a finger would at its centre. Each returns
// "" on success or why it could not: "NAME has no UI element", "NAME is not
// active", "NAME is not interactable" (checked in that order), then as a
// finger "NAME is covered by OTHER" (the topmost element at the centre is
// neither NAME, one of its children nor one of its parents, nor passes the
// press to the same control), "NAME is off the screen" or "nothing takes
// taps at the centre of NAME"; for Press / Release "NAME is already
// pressed" and "NAME is not pressed". Several objects may be held at once.
std::string Tap(GameObject& object, Reach reach = Reach::Finger);
std::string Press(GameObject& object, Reach reach = Reach::Finger);
std::string Release(GameObject& object);
// Down at the centre, moves by `deltaCanvasUnits` in a few steps, then up.
std::string Drag(GameObject& object, Vector2 deltaCanvasUnits, Reach reach = Reach::Finger);
// What a finger at the object's centre would hit instead of it: "" when it
// reaches the object, else the error Tap gives.
std::string CoveredBy(GameObject& object);

// Keyboard input for the focused text field (nothing happens without one,
// nor while the field is not interactable).
InputField* FocusedInputField();
void TypeText(const std::string& utf8);
void Backspace();
void Submit();
// The caret: one character left or right, the start or the end; Delete
// removes the character after it, Backspace the one before.
enum class CaretMove { Left, Right, Home, End };
void MoveCaret(CaretMove move);
void DeleteForward();

// Forgets every pointer and the focus, without sending any event.
void Reset();

}  // namespace EventSystem

}  // namespace kick
