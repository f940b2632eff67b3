// Custom_Drag: a screen area that pauses the touch-orbit camera's own
// turning while the player drags, and lets it turn again 9 seconds after the
// drag ends. Its drag state also tells the camera when touches count. The
// drag handlers and the event-trigger entry points (StartDrag, EndDrag) do
// the same.
#pragma once

#include "platform/Behaviour.h"
#include "platform/ui/PointerEvents.h"

class MobileCameraController;

class Custom_Drag : public kick::Behaviour,
                    public kick::IBeginDragHandler,
                    public kick::IDragHandler,
                    public kick::IEndDragHandler {
 public:
  kick::Handle<MobileCameraController> _mobileCamera;
  bool isDragged = false;

  static constexpr float kResumeSeconds = 9;

  void OnBeginDrag(const kick::PointerEventData&) override { StartDrag(); }
  // The camera reads the touches itself; the moves only keep the drag going.
  void OnDrag(const kick::PointerEventData&) override {}
  void OnEndDrag(const kick::PointerEventData&) override { EndDrag(); }

  void StartDrag();
  void EndDrag();
  void AutoRotateAgain();
  const kick::PropertyTable* Properties() const override;
};
