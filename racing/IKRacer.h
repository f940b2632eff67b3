// IKRacer: keeps a rider seated on a race bike, its head turned with the
// steering. The hands and feet are pinned to their targets by the rider
// rig's inverse kinematics where the rider has one; the race bikes' riders
// here are plain bodies, so only the seat and the look are kept.
#pragma once

#include "platform/Behaviour.h"

class Motorbike_Controller;

class IKRacer : public kick::Behaviour {
 public:
  bool enableIK = true;
  kick::Handle<Motorbike_Controller> bike_controller;
  kick::Handle<kick::Transform> rightHandTarget, leftHandTarget, leftFootTarget, rightFootTarget, driverLookTarget;
  kick::Vector3 seatPosition;
  kick::Handle<kick::Transform> leftHandRef, rightHandRef;
  float initialDriverLookX = 0;
  float steer = 0;

  void Awake() override;
  void Update() override;
  const kick::PropertyTable* Properties() const override;
};
