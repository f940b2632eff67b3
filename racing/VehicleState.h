// VehicleState: one racer at one physics step, as the replay and the ghost
// record it; MotorbikeChassisState: the lean of a bike's chassis at that step.
#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"

struct VehicleState {
  kick::Vector3 Position;
  kick::Quaternion Rotation;
  kick::Vector3 Velocity;
  kick::Vector3 AngularVelocity;
  float Throttle = 0;
  float Brake = 0;
  float Handbrake = 0;  // always 0 for the race bike
  float Steer = 0;
};

struct MotorbikeChassisState {
  kick::Quaternion chassisRot;  // the chassis' local rotation
};
