// CrashAnimationController: holds the camera of a crash animation; it has no
// behaviour of its own.
#pragma once

#include "platform/Behaviour.h"

namespace kick {
class Camera;
}

class CrashAnimationController : public kick::Behaviour {
 public:
  kick::Handle<kick::Camera> cam;
};
