// EventSystem: turns pointers (the mouse, fingers, a script's taps) into UI
// events. Events are delivered at once, inside the call that feeds them.
//
// Hit testing: among the visible elements that are raycast targets (and not
// under a canvas group that lets taps through) whose screen rectangle holds
// the point, the topmost wins: the highest canvas sorting order, then the
// one drawn later (a later sibling, a deeper child). Delivery: see
// PointerEvents.h.
//
// A click is a release on the object that took the down, with the pointer
// never 10 px or more from where it went down. A drag begins once the pointer
// is 10 px or more from where it went down (at the first move for handlers
// that ask for it), and when the object that took the down is not the one
// being dragged, that object gets its up then and no click follows.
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

constexpr float kDragThreshold = 10;  // pixels
constexpr int kMousePointer = -1;
constexpr int kFirstScriptPointer = 1000;

void PointerDown(int pointerId, Vector2 screenPos);
void PointerMove(int pointerId, Vector2 screenPos);
void PointerUp(int pointerId, Vector2 screenPos);

// The topmost element's object at a screen point, or null.
GameObject* Hit(Vector2 screenPos);
// Whether the point lies on the element as it is drawn (its screen corners,
// turned or mirrored as they may be): hit testing and drawing share them.
bool HitsElement(const UiElement& element, Vector2 screenPos);
// Whether a pointer holds the object down now (it took the down, no up yet):
// what an on-screen hold button shows as pressed.
bool IsHeld(const GameObject& object);
// Lets go of the mouse and every finger that is down, each with the up its
// press expects (the window lost focus: nothing may stay held). A script's
// presses are its own and stay.
void ReleaseAll();
// Whether that pointer is over a UI element now (the mouse: where it last was;
// a finger: only while it is down).
bool IsPointerOverGameObject(int pointerId = kMousePointer);
bool IsPointerDown(int pointerId);

// Act on an element by object, as a finger would at its centre, whatever lies
// on top of it. Each returns "" on success or why it could not:
// "NAME has no UI element", "NAME is not active", "NAME is not interactable"
// (checked in that order), and for Press / Release "NAME is already pressed"
// and "NAME is not pressed". Several objects may be held pressed at once.
std::string Tap(GameObject& object);
std::string Press(GameObject& object);
std::string Release(GameObject& object);
// Down at the centre, moves by `deltaCanvasUnits` in a few steps, then up.
std::string Drag(GameObject& object, Vector2 deltaCanvasUnits);

// Keyboard input for the focused text field (nothing happens without one).
InputField* FocusedInputField();
void TypeText(const std::string& utf8);
void Backspace();
void Submit();

// Forgets every pointer and the focus, without sending any event.
void Reset();

}  // namespace EventSystem

}  // namespace kick
