// DragSteering: a screen area that turns horizontal dragging into a steering
// value in [-maxSteerInput, maxSteerInput]. Dragging moves the value by the
// pointer's horizontal travel times dragSensitivity; once the drag ends the
// next poll returns it to 0. The drag handlers and the event-trigger entry
// points (StartDrag, ContinueDrag, StopDrag) do the same.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector.h"
#include "platform/ui/PointerEvents.h"

class DragSteering : public kick::Behaviour,
                     public kick::IBeginDragHandler,
                     public kick::IDragHandler,
                     public kick::IEndDragHandler {
 public:
  float steerValue = 0;
  bool isDragging = false;
  kick::Vector2 lastDragPosition;
  float dragSensitivity = 0.005f;  // per pixel
  float maxSteerInput = 1;

  void OnBeginDrag(const kick::PointerEventData& eventData) override { StartDrag(eventData); }
  void OnDrag(const kick::PointerEventData& eventData) override { ContinueDrag(eventData); }
  void OnEndDrag(const kick::PointerEventData& eventData) override { StopDrag(eventData); }

  void StartDrag(const kick::PointerEventData& data);
  void ContinueDrag(const kick::PointerEventData& data);
  void StopDrag(const kick::PointerEventData& data);
  // Polled by the consumer once a frame.
  float GetSteerValue();
  const kick::PropertyTable* Properties() const override;
};
