/*
 * Connects two buttons to the two ways of bringing a bike back. Each click looks up the current
 * bike afresh, so the listeners stay valid after a switch.
 */
#include "bike/ResetBike.h"

#include "bike/BikeSwitcher.h"
#include "bike/RagdollActivator.h"
#include "bike/RivoBikeController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

using namespace kick;

void ResetBike::Start() {
  if (auto* b = UnRagdollBikeButton.get())
    b->onClick.AddListener([this] {
      RivoBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
      RagdollActivator* r = bike ? bike->bikeReferences.ragdollActivator.get() : nullptr;
      if (r) r->ReEnableBike();
    });
  // The button resets a bike being ridden; a thrown rider comes back through
  // the revive offer, which a free reset would skip.
  if (auto* b = resetBikeButton.get())
    b->onClick.AddListener([this] {
      RivoBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
      RagdollActivator* r = bike ? bike->bikeReferences.ragdollActivator.get() : nullptr;
      // A bike with no RagdollActivator counts as being ridden and is reset.
      if (!r || !r->isRagdollActivated) ResetCurrentBike();
    });
}

void ResetBike::ResetCurrentBike() {
  RivoBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
  if (!bike) return;
  if (auto* rb = bike->bikeReferences.BikeRb.get()) {
    rb->velocity(Vector3::Zero());
    rb->angularVelocity(Vector3::Zero());
  }
  if (auto* rotator = bike->bikeReferences.Rotator.get()) rotator->localRotation(Quaternion::Identity());
  // The start point is the origin of the bike's parent, wherever that stands.
  bike->transform().localPosition(Vector3::Zero());
  // Comes after the move, so the bike is reactivated at its start point and onBikeReEnabled
  // listeners find it there; ReEnableBike itself does not move it.
  if (auto* r = bike->bikeReferences.ragdollActivator.get(); r && r->isRagdollActivated) r->ReEnableBike();
}
