// Custom_Drag: a screen area that pauses the touch-orbit camera's own
// turning while the player drags, and lets it turn again 9 seconds after the
// drag ends. Its drag state also tells the camera when touches count.
#pragma once

#include "platform/Behaviour.h"

class MobileCameraController;

class Custom_Drag : public kick::Behaviour {
 public:
  kick::Handle<MobileCameraController> _mobileCamera;
  bool isDragged = false;

  static constexpr float kResumeSeconds = 9;

  void StartDrag();
  void EndDrag();
  void AutoRotateAgain();
};
