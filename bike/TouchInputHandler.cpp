/*
 * Passes pointer events on to the camera controller, dropping them when none is set; of a drag
 * only the horizontal movement is handed over, so moving up or down has no effect.
 */
#include "bike/TouchInputHandler.h"

#include "bike/CustomCameraController.h"

using namespace kick;

void TouchInputHandler::OnPointerDown(const PointerEventData&) {
  if (cameraController) cameraController->OnScreenTouched();
}

void TouchInputHandler::OnBeginDrag(const PointerEventData&) {
  if (cameraController) cameraController->OnBeginDrag();
}

void TouchInputHandler::OnDrag(const PointerEventData& eventData) {
  if (cameraController) cameraController->OnDrag(eventData.delta.x);
}

void TouchInputHandler::OnEndDrag(const PointerEventData&) {
  if (cameraController) cameraController->OnEndDrag();
}
