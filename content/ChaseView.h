// ChaseView: the test ground's camera behind the bike. It follows the bike's
// heading and the ground, not its lean, a moment late (turns swing the bike
// across the view, jumps lift it up the screen), pulls back and widens its
// field of view with speed. It follows where the bike is drawn, between
// physics steps, so bike and ground move smoothly on screen.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick {
class Camera;
class Rigidbody;
class Transform;
}  // namespace kick

class ChaseView : public kick::Behaviour {
 public:
  kick::Handle<kick::Transform> target;  // the bike's heading (its Rotator)
  kick::Handle<kick::Rigidbody> body;    // the bike's body, for its speed
  kick::Vector3 offset{0, 2.4f, -6};     // in the heading's axes
  float lookHeight = 1.0f, lookAhead = 6;
  float pullBackPerSpeed = 0.03f;        // metres further back per m/s
  float headingLag = 0.18f, heightLag = 0.25f;  // seconds to close about two thirds of the gap
  float fieldOfView = 60, fastFieldOfView = 76, fastSpeed = 80;

  void Start() override { Snap(); }
  void LateUpdate() override;
  // Puts the camera where it belongs at once (start, or after a reset).
  void Snap();

 private:
  void Place(float dt);
  kick::Handle<kick::Camera> camera_;  // this object's, found once rather than every frame
  kick::Quaternion heading_ = kick::Quaternion::Identity();
  float height_ = 0, speed_ = 0;
  bool placed_ = false;
};
