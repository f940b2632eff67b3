// Pointer events: what a finger or the mouse does to the UI, and the handler
// interfaces a behaviour implements to hear it (derive from kick::Behaviour
// and any of these). Positions are screen pixels, origin bottom-left.
//
// An event goes to the first object, from the one under the pointer up
// through its parents, that has an active and enabled behaviour handling it;
// every handling behaviour on that object gets it. Up, drag and end-of-drag
// go to the object that took the down or began the drag, wherever the
// pointer is by then, so a hold button lets go even when the finger slid off.
#pragma once

#include "platform/Vector.h"

namespace kick {

class GameObject;

struct PointerEventData {
  int pointerId = -1;     // -1 the mouse, 0.. a finger, 1000.. a script's (see EventSystem.h)
  Vector2 position;       // now
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;  // a drag has begun
  // Potential-drag handlers may clear this to begin the drag on the first
  // move (a slider follows the finger at once).
  bool useDragThreshold = true;
  GameObject* pointerPress = nullptr;  // the object that took the down, if any
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(const PointerEventData& eventData) = 0;
};

}  // namespace kick
