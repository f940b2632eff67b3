/*
 * Holds a body's state and turns the forces gathered since the last step into velocities. Setters
 * for properties built into the Bullet body store the value and mark the body dirty through
 * Changed, while the force methods only add to sums kept per mode. IntegrateVelocities folds those
 * sums, gravity, drag and limits into the two velocities but leaves the sums standing, so
 * ClearForces has to follow before the next step or they count again.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace kick {

namespace {
std::string Vec(Vector3 v) { return FormatGeneral(v.x) + "," + FormatGeneral(v.y) + "," + FormatGeneral(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Remove(*this);
}

// The first call registers the body with the world. Later ones queue a rebuild, which drops the
// body or makes it again depending on whether its object is live.
void Rigidbody::OnActiveChanged(bool) {
  if (!world_) PhysicsWorld::Get().Add(*this);
  else world_->MarkDirty(*this);
}

// Before registration there is nothing to rebuild; the fields are read when the body is first
// built.
void Rigidbody::Changed() {
  if (world_) world_->MarkDirty(*this);
}

void Rigidbody::mass(float kg) {
  // Mass is divided by, so it stays positive: 0, negative values and NaN all become 1e-7. The
  // clamped value is the one compared, so setting 0 twice changes the body once.
  float value = kg > 1e-7f ? kg : 1e-7f;
  if (value == mass_) return;
  mass_ = value;
  Changed();
}

void Rigidbody::isKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  Changed();
}

void Rigidbody::constraints(RigidbodyConstraints value) {
  if (value == constraints_) return;
  constraints_ = value;
  Changed();
}

void Rigidbody::freezeRotation(bool value) {
  // Clears the three rotation bits and leaves the position bits: FreezePositionY (4) with value
  // true becomes 4 | 112 = 116.
  uint32_t c = uint32_t(constraints_) & ~uint32_t(RigidbodyConstraints::FreezeRotation);
  if (value) c |= uint32_t(RigidbodyConstraints::FreezeRotation);
  constraints(RigidbodyConstraints(c));
}

void Rigidbody::collisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == detection_) return;
  detection_ = mode;
  Changed();
}

void Rigidbody::detectCollisions(bool value) {
  if (value == detectCollisions_) return;
  detectCollisions_ = value;
  Changed();
}

Vector3 Rigidbody::centerOfMass() const { return centerOfMass_; }

// A setter that gives the value the body already has changes nothing: the
// bike sets its centre of mass every step, and a changed body is rebuilt in
// the physics (losing its contacts from the step before).
void Rigidbody::centerOfMass(Vector3 local) {
  if (centerOfMassSet_ && local == centerOfMass_) return;
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  Changed();
}

void Rigidbody::ResetCenterOfMass() {
  if (!centerOfMassSet_) return;
  // centerOfMass_ keeps its old value until the rebuild computes a new one from the colliders.
  centerOfMassSet_ = false;
  Changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * centerOfMass_;
}

Vector3 Rigidbody::inertiaTensor() const { return inertia_; }

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::position(Vector3 world) { transform().position(world); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
Vector3 Rigidbody::steppedPosition() const {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world ? world->SteppedPosition(*this) : transform().position();
}
void Rigidbody::rotation(Quaternion world) { transform().rotation(world); }

// Only stores the target, so of several calls before it is used the last one wins.
void Rigidbody::MovePosition(Vector3 world) {
  movePending_ = true;
  moveTarget_ = world;
}

void Rigidbody::MoveRotation(Quaternion world) {
  rotatePending_ = true;
  rotateTarget_ = world.Normalized();
}

// The modes are summed separately because each is scaled differently by mass and time step in
// PredictedVelocity.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(transform().TransformDirection(f), mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(transform().TransformDirection(t), mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
  AddForce(f, mode);
  // The lever arm is taken from the pose at the time of the call: an arm of (1, 0, 0) and a force
  // of (0, 10, 0) give a torque of (0, 0, 10).
  AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
  return GetPointVelocity(transform().TransformPoint(localPoint));
}

// The inertia is a diagonal in the body's axes, so the torque is turned into them, divided per
// axis and turned back. An axis without inertia yields no spin.
Vector3 Rigidbody::WorldInverseInertia(Vector3 torque) const {
  Quaternion r = transform().rotation();
  Vector3 local = Quaternion::Inverse(r) * torque;
  for (int i = 0; i < 3; ++i) local[i] = inertia_[i] > 0 ? local[i] / inertia_[i] : 0;
  return r * local;
}

Vector3 Rigidbody::PredictedVelocity(float dt, Vector3 gravity) const {
  float invMass = mass_ > 0 ? 1 / mass_ : 0;
  Vector3 v = velocity_;
  if (useGravity_) v += gravity * dt;
  // With mass 2 and dt 0.02, an amount of 10 adds 0.1 as Force, 0.2 as Acceleration, 5 as Impulse
  // and 10 as VelocityChange.
  v += (force_ * invMass + acceleration_) * dt + impulse_ * invMass + velocityChange_;
  // The clamp lets strong drag stop the body but not reverse it: drag 60 at dt 0.02 gives 1 - 1.2,
  // clamped to 0. Frozen position axes are not applied here but in IntegrateVelocities.
  return v * Mathf::Clamp01(1 - drag_ * dt);
}

Vector3 Rigidbody::PredictedAngularVelocity(float dt) const {
  Vector3 w = angularVelocity_ + WorldInverseInertia(torque_ * dt + angularImpulse_) + angularAcceleration_ * dt +
              angularVelocityChange_;
  w *= Mathf::Clamp01(1 - angularDrag_ * dt);
  float speed = w.Magnitude();
  // Scales the whole vector, so the axis of spin is kept: a speed of 14 with a cap of 7 is halved.
  if (speed > maxAngularVelocity_ && speed > 0) w *= maxAngularVelocity_ / speed;
  return WithoutFrozenSpin(w);
}

void Rigidbody::IntegrateVelocities(float dt, Vector3 gravity) {
  // Both predictions are taken before either velocity is stored, so they start from the same
  // state.
  Vector3 v = PredictedVelocity(dt, gravity);
  Vector3 w = PredictedAngularVelocity(dt);
  if (HasFlag(constraints_, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (HasFlag(constraints_, RigidbodyConstraints::FreezePositionY)) v.y = 0;
  if (HasFlag(constraints_, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
  velocity_ = v;
  angularVelocity_ = w;
}

Vector3 Rigidbody::WithoutFrozenSpin(Vector3 w) const {
  // True when no rotation bit is set at all; one frozen axis is enough to go on. The spin is in
  // world axes and the frozen axes are the body's, hence the turn there and back.
  if (!HasFlag(constraints_, RigidbodyConstraints::FreezeRotation)) return w;
  Quaternion r = transform().rotation();
  Vector3 local = Quaternion::Inverse(r) * w;
  if (HasFlag(constraints_, RigidbodyConstraints::FreezeRotationX)) local.x = 0;
  if (HasFlag(constraints_, RigidbodyConstraints::FreezeRotationY)) local.y = 0;
  if (HasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ)) local.z = 0;
  return r * local;
}

// Empties the sums only; velocities and pending move targets stay.
void Rigidbody::ClearForces() {
  force_ = acceleration_ = impulse_ = velocityChange_ = Vector3::Zero();
  torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3::Zero();
}

std::string Rigidbody::Describe() const {
  return "velocity=" + Vec(velocity_) + " speed=" + FormatGeneral(velocity_.Magnitude()) + " mass=" +
         FormatGeneral(mass_) + " drag=" + FormatGeneral(drag_) + " isKinematic=" + (isKinematic_ ? "true" : "false");
}

}  // namespace kick
