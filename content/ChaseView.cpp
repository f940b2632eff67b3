/*
 * Each frame Place reads where the target is drawn and its level heading, eases heading, height
 * and speed towards them, then sets the camera's pose and field of view from the results. Snap
 * clears placed_ so the same path takes the values unsmoothed. Without a target the camera stays
 * put.
 */
#include "content/ChaseView.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewSmoothing.h"

using namespace kick;

namespace {
// Share of the gap to close in dt, independent of frame rate: dt equal to lag gives 0.63, and no
// lag gives 1.
float Follow(float lag, float dt) { return lag <= 0 ? 1.0f : 1.0f - std::exp(-dt / lag); }
}  // namespace

void ChaseView::Snap() {
  placed_ = false;
  Place(0);
}

void ChaseView::LateUpdate() { Place(Time::deltaTime()); }

void ChaseView::Place(float dt) {
  Transform* t = target.get();
  if (!t) return;
  const Vector3 at = t->position() + ViewSmoothing::Offset(*t);
  // Heading only: the camera keeps the horizon level whatever the ground does.
  Vector3 f = t->forward();
  f.y = 0;
  // Pointing straight up or down leaves no level heading, so the eased one stands in.
  const Quaternion heading = f.SqrMagnitude() > 1e-6f ? Quaternion::LookRotation(f.Normalized()) : heading_;
  Rigidbody* rb = body.get();
  const float speed = rb ? rb->velocity().Magnitude() : 0;
  // Only height differs here, so a sideways jump alone never skips the easing.
  if (!placed_ || (at - Vector3{at.x, height_, at.z}).Magnitude() > 50) {
    heading_ = heading;
    height_ = at.y;
    speed_ = speed;
    placed_ = true;
  } else {
    heading_ = Quaternion::Slerp(heading_, heading, Follow(headingLag, dt));
    height_ += (at.y - height_) * Follow(heightLag, dt);
    speed_ += (speed - speed_) * Follow(0.5f, dt);
  }
  const Vector3 centre{at.x, height_, at.z};
  Vector3 back = offset;
  back.z -= speed_ * pullBackPerSpeed;
  const Vector3 eye = centre + heading_ * back;
  const Vector3 look = at + Vector3{0, lookHeight, 0} + heading_ * Vector3{0, 0, lookAhead};
  transform().SetPositionAndRotation(eye, Quaternion::LookRotation((look - eye).Normalized()));
  if (!camera_) camera_ = GetComponent<Camera>();
  if (Camera* cam = camera_.get())
    cam->fieldOfView = fieldOfView + (fastFieldOfView - fieldOfView) * Mathf::Clamp01(speed_ / fastSpeed);
}
