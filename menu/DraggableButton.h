// DraggableButton: an editor copy of an on-screen control that the player
// drags into place. A drag step that would make it overlap (or touch) any
// Boundry rectangle other than its own is refused.
#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiElement.h"

class ButtonManager;

class DraggableButton : public kick::UiElement,
                        public kick::IPointerDownHandler,
                        public kick::IBeginDragHandler,
                        public kick::IDragHandler,
                        public kick::IEndDragHandler {
 public:
  kick::Handle<kick::GameObject> Highlighter;
  kick::Handle<ButtonManager> manager;
  kick::Vector3 dragStartPosition;

  void OnPointerDown(const kick::PointerEventData& eventData) override;
  void OnBeginDrag(const kick::PointerEventData& eventData) override;
  void OnDrag(const kick::PointerEventData& eventData) override;
  void OnEndDrag(const kick::PointerEventData& eventData) override;

  // Whether moving by `offset` canvas units keeps clear of every boundary.
  bool CanMoveBy(kick::Vector2 offset) const;

 private:
  void SetAlpha(float a);
};
