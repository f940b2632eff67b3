// WheelLook: the visible wheel of a bike whose wheels the controller places
// outside the leaning part of the bike. The controller moves each wheel
// along its mount and spins it, in a frame that never leans, so the ground
// rays stay plumb; this object sits inside the leaning (and, for the front
// wheel, steered) part and copies the wheel's pose, measured from
// `reference` as if the transforms listed in `animated` had not turned. The
// wheel then leans and steers with the body, frame and fork it belongs to.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"

namespace kick {
class Transform;
}

class WheelLook : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> wheel;      // moved and spun by the controller
  kick::Handle<kick::Transform> reference;  // an ancestor of both that never leans
  std::vector<kick::Handle<kick::Transform>> animated;  // lean and steering pivots between the two

  void LateUpdate() override { Follow(); }
  // Places this object now (also run once when it is made, so the first frame is right).
  void Follow();
};
