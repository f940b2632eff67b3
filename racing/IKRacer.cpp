/*
 * Holds the rider on the seat and eases the look target sideways with the steering, turning the
 * body after it.
 */
#include "racing/IKRacer.h"

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "racing/Motorbike_Controller.h"

using namespace kick;

void IKRacer::Awake() {
  bike_controller = transform().root().GetComponent<Motorbike_Controller>();
  // The resting x is the centre that steering is added to; Update moves the target, so it must be
  // read first.
  if (Transform* look = driverLookTarget.get()) initialDriverLookX = look->localPosition().x;
}

void IKRacer::Update() {
  transform().localPosition(seatPosition);
  Motorbike_Controller* bike = bike_controller.get();
  steer = bike ? bike->steerInput : 0;
  if (Transform* look = driverLookTarget.get()) {
    Vector3 p = look->localPosition();
    // At 0.02 s a frame, 6% of the remaining way is covered. An x of 0.5 then gives 7.5 degrees of
    // yaw, and the clamp stops it at 15.
    p.x = Mathf::Lerp(p.x, initialDriverLookX + steer, 3 * Time::deltaTime());
    look->localPosition(p);
    // Without a rig the body itself turns its head: a slight yaw toward the look.
    if (enableIK) transform().localRotation(Quaternion::Euler(0, Mathf::Clamp(p.x, -1, 1) * 15, 0));
  }
}

const kick::PropertyTable* IKRacer::Properties() const {
  using F = kick::Fields<IKRacer>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<IKRacer>({
      F::Field("steer", &IKRacer::steer).Fixed(2),
  });
  return &table;
}
