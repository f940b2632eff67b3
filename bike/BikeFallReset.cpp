#include "bike/BikeFallReset.h"

#include "bike/RivoBikeController.h"
#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace kick;

void BikeFallReset::Start() {
  // Under its start point's parent (free ride) or in the open (the test
  // ground): the local pose is the start either way.
  startLocalPosition_ = transform().localPosition();
  startLocalRotation_ = transform().localRotation();
  startHeight_ = transform().position().y;
  started_ = true;
}

// In the frame update, not a physics step: the forces the bike's controller
// adds in a step are reckoned from its speed then, and the suspension damping
// a 60 m/s drop would launch the bike from its start point.
void BikeFallReset::Update() {
  if (!started_ || transform().position().y > startHeight_ - fallDepth) return;
  ++resets;
  if (auto* rb = gameObject().GetComponent<Rigidbody>()) {
    rb->velocity(Vector3::Zero());
    rb->angularVelocity(Vector3::Zero());
  }
  if (auto* bike = gameObject().GetComponent<RivoBikeController>())
    if (auto* rotator = bike->bikeReferences.Rotator.get()) rotator->localRotation(Quaternion::Identity());
  transform().localPosition(startLocalPosition_);
  transform().localRotation(startLocalRotation_);
}

std::string BikeFallReset::Describe() const { return "resets=" + std::to_string(resets); }
