// TouchInputHandler: a screen area whose touches and drags turn the showcase
// orbit camera (CustomCameraController).
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

// A forward declaration is enough here, as only the .cpp calls into the camera controller.
class CustomCameraController;

class TouchInputHandler : public kick::UiElement,
                          public kick::IPointerDownHandler,
                          public kick::IBeginDragHandler,
                          public kick::IDragHandler,
                          public kick::IEndDragHandler {
 public:
  // May stay empty: every handler tests it first, so the area then takes touches without effect.
  kick::Handle<CustomCameraController> cameraController;

  // The event's data is ignored; the controller learns only that a touch began.
  void OnPointerDown(const kick::PointerEventData& eventData) override;
  void OnBeginDrag(const kick::PointerEventData& eventData) override;
  void OnDrag(const kick::PointerEventData& eventData) override;
  void OnEndDrag(const kick::PointerEventData& eventData) override;
};
