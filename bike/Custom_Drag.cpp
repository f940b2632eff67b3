/*
 * Raises the camera's isTouching flag for the length of a drag and clears it through a delayed
 * call, so the flag outlives isDragged by kResumeSeconds.
 */
#include "bike/Custom_Drag.h"

#include "bike/MobileCameraController.h"
#include "platform/Properties.h"

void Custom_Drag::StartDrag() {
  isDragged = true;
  if (_mobileCamera) _mobileCamera->isTouching = true;
}

void Custom_Drag::EndDrag() {
  isDragged = false;
  // A drag that starts again before then does not cancel it.
  Invoke("AutoRotateAgain", kResumeSeconds, [this] { AutoRotateAgain(); });
}

void Custom_Drag::AutoRotateAgain() {
  if (_mobileCamera) _mobileCamera->isTouching = false;
}

const kick::PropertyTable* Custom_Drag::Properties() const {
  using F = kick::Fields<Custom_Drag>;
  // resumePending shows that a delayed resume is still waiting, which isDragged alone cannot tell.
  static const kick::PropertyTable table = kick::PropertyTable::Of<Custom_Drag>({
      F::Field("isDragged", &Custom_Drag::isDragged),
      F::Show("resumePending", [](const Custom_Drag& c) { return c.IsInvoking("AutoRotateAgain"); }),
  });
  return &table;
}
