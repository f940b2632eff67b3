// WheelCollider: a ray-cast wheel with suspension and tyre friction, for cars
// and bikes. It sits on an object under a Rigidbody and pushes that body.
//
// Each fixed step a ray runs from the suspension top (the object's position
// plus `center`) down the object's -up axis for suspensionDistance + radius,
// against the layers the wheel's layer meets (triggers and the own body left
// out). Compression x runs from 0 (fully extended) to suspensionDistance
// (fully compressed). The suspension pushes along the object's up axis with
//   F = sprungMass * g + spring * (x - (1 - targetPosition) * suspensionDistance) + damper * u,
// never pulling (F >= 0), where u is the hub's speed into the ground along
// the suspension axis (so spawning at rest height, landing or a new
// suspensionDistance do not kick the body). The damper term is held to what
// one step can take out of u, so any damper is stable at the fixed step. A
// body at rest sits at targetPosition (1 = fully extended, 0 = fully
// compressed): sprungMass is the body's mass split between its wheels so the
// shares balance about the centre of mass (two wheels: the lever rule; more:
// the balancing split nearest to even). Squashed past its travel (always,
// with a suspensionDistance of 0) the tyre acts as a bump stop: it stops the
// hub and lifts it back out, so the wheel still carries the body.
//
// Tyre: the rolling direction is the object's forward turned by steerAngle
// about its up axis, laid on the ground. With v the ground-relative speed of
// the contact point, w the wheel's spin (rad/s) and r the radius:
//   forwardSlip  = (v_forward - w r) * sign(v_forward) / max(|v_forward|, 1)
//                  (braking > 0, wheelspin < 0, rolling either way)
//   sidewaysSlip = atan(v_sideways / max(|v_forward|, 1))    (radians, sliding right > 0)
// Each force is curve(|slip|) * stiffness * F against the slip, taken at the
// slip the force leaves at the end of the step (solved, not guessed from the
// start of it), with the body's effective mass at the contact (its turning
// counted), so a motor or brake spins or locks the wheel only when the
// curve's peak cannot carry it, and nothing overshoots into a jitter.
// Together the two forces are capped at the larger curve peak times F.
// Motor torque and wheelDampingRate act on the wheel's spin before the tyre;
// the brake acts inside the tyre solve: when its torque can hold the wheel
// still against the tyre it locks it (rpm 0, forward slip 1 when sliding),
// otherwise it slows the spin by its full torque. Below walking pace
// (0.25 m/s at the contact, fading out by 0.75 m/s) the tyre also holds like
// static friction up to the curve's peak and pulls back to where it stopped
// (sideways; along the wheel too when the brake locks it), so a parked car on
// a slope or bank its tyres can hold stays put. A wheel on a kinematic body
// pushes nothing. A radius below kMinRadius warns and is raised to it.
#pragma once

#include "platform/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kick {

// Friction coefficient against slip: rises from 0 to the extremum, eases to
// the asymptote, and holds it beyond.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;
  float Evaluate(float slip) const;  // without stiffness; slip taken as |slip|
};

struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;  // suspension force, newtons
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider* collider() const { return collider_.get(); }
  Handle<Collider> collider_;
};

class WheelCollider : public Collider {
 public:
  WheelCollider();

  Vector3 center() const { return center_; }
  void center(Vector3 v) { center_ = v; }
  float radius() const { return radius_; }
  // Below kMinRadius (zero, negative, NaN) it warns and uses kMinRadius.
  void radius(float r);
  static constexpr float kMinRadius = 0.01f;
  float suspensionDistance() const { return suspensionDistance_; }
  void suspensionDistance(float d) { suspensionDistance_ = d < 0 ? 0 : d; }
  JointSpring suspensionSpring() const { return spring_; }
  void suspensionSpring(JointSpring s) { spring_ = s; }
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void forceAppPointDistance(float d) { forceAppPointDistance_ = d; }
  float mass() const { return mass_; }
  void mass(float kg) { mass_ = kg > 0.0001f ? kg : 0.0001f; }
  float wheelDampingRate() const { return dampingRate_; }
  void wheelDampingRate(float rate) { dampingRate_ = rate < 0 ? 0 : rate; }
  WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
  void forwardFriction(WheelFrictionCurve c) { forwardFriction_ = c; }
  WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
  void sidewaysFriction(WheelFrictionCurve c) { sidewaysFriction_ = c; }

  float motorTorque() const { return motorTorque_; }
  void motorTorque(float nm) { motorTorque_ = nm; }
  float brakeTorque() const { return brakeTorque_; }
  void brakeTorque(float nm) { brakeTorque_ = nm < 0 ? 0 : nm; }
  float steerAngle() const { return steerAngle_; }  // degrees, positive turns right
  void steerAngle(float degrees) { steerAngle_ = degrees; }

  float rpm() const;
  // Stops the wheel's spin at once: a vehicle put back on the road must not
  // drive off on the spin it had before.
  void ResetSpin() { angularVelocity_ = 0; }
  bool isGrounded() const { return grounded_; }
  float sprungMass() const { return sprungMass_; }
  // The contact of the last step; false (and hit untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Where the visible wheel goes: the wheel centre on its suspension, turned
  // by the steering and the spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  std::string Describe() const override;

 protected:
  Bounds LocalBounds() const override;
  void OnActiveChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  // One fixed step on `body`, in two halves: every wheel of the body pushes
  // its suspension first, then every tyre grips against the motion the body
  // will end the step with without the tyres (predicted: forces so far,
  // suspensions included), so the tyres see the suspension holding the body's
  // roll.
  void Suspend(float dt, Rigidbody& body, float sprungMass);
  void Grip(float dt, Rigidbody& body, Vector3 predictedVelocity, Vector3 predictedAngular);
  void SimulateAirborne(float dt);

  Vector3 center_;
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  float forceAppPointDistance_ = 0;
  float mass_ = 20;
  float dampingRate_ = 0.25f;
  WheelFrictionCurve forwardFriction_{0.4f, 1, 0.8f, 0.5f, 1};
  WheelFrictionCurve sidewaysFriction_{0.2f, 1, 0.5f, 0.75f, 1};
  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;

  float angularVelocity_ = 0;  // rad/s
  float spinAngle_ = 0;        // degrees, for the visible wheel
  float compression_ = 0;
  bool grounded_ = false;
  float sprungMass_ = 0;
  RaycastHit contact_;  // this step's ground, between Suspend and Grip
  PhysicsWorld::RayNeighbourhood near_;  // the scenery around the wheel, for its ground ray
  bool anchored_ = false;  // held at rest: where the tyre stopped
  Vector3 anchor_;
  WheelHit hit_;
};

}  // namespace kick
