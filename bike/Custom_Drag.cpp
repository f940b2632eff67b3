/*
 * Marks the orbit camera as touched from the start of a drag until a delayed call clears the mark.
 */
#include "bike/Custom_Drag.h"

#include "bike/MobileCameraController.h"

void Custom_Drag::StartDrag() {
  isDragged = true;
  if (_mobileCamera) _mobileCamera->isTouching = true;
}

void Custom_Drag::EndDrag() {
  // This flag drops at once, while the camera's isTouching stays set until AutoRotateAgain runs.
  isDragged = false;
  // A drag that starts again before then does not cancel it.
  Invoke("AutoRotateAgain", kResumeSeconds, [this] { AutoRotateAgain(); });
}

void Custom_Drag::AutoRotateAgain() {
  if (_mobileCamera) _mobileCamera->isTouching = false;
}

std::string Custom_Drag::Describe() const {
  return std::string("isDragged=") + (isDragged ? "true" : "false") +
         " resumePending=" + (IsInvoking("AutoRotateAgain") ? "true" : "false");
}
