// Rigidbody: a simulated body. Its colliders are those on its object and on
// children that have no body of their own. Each fixed step, in this order:
//   v += (gravity + forces / mass + accelerations) * dt + impulses / mass + velocity changes
//   v *= clamp01(1 - drag * dt)          (the engine's damping rule; the same
//   w *= clamp01(1 - angularDrag * dt)    for angular velocity)
//   |w| capped at maxAngularVelocity, frozen axes zeroed,
// then one solver step moves the body and its transform is written back.
// Frozen rotation axes are the body's own axes; frozen position axes are
// world axes. A body with a frozen rotation axis has no gyroscopic term (it
// would pump spin into the frozen axis while the body turns about the
// others), and its spin about the frozen axes is zeroed again after the step,
// so the axis holds however the body turns. A kinematic body follows its transform (or MovePosition /
// MoveRotation) and pushes dynamic bodies without being pushed. Moving the
// transform of a dynamic body from outside teleports it and keeps its velocity.
//
// Forces added in FixedUpdate act in the step that follows. Torque in the
// Force and Impulse modes goes through the inertia tensor (a diagonal in the
// body's axes, from the colliders' volumes and the mass); Acceleration and
// VelocityChange ignore it. A setter given the value the body already has
// changes nothing; any other change rebuilds the simulated body before the
// next step (its contacts from the last step are lost then).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick {

class PhysicsWorld;
struct BodyRec;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

// Continuous detection keeps fast bodies from passing through thin walls.
// Interpolate shows the body between its last two fixed steps on frames that
// fall between them, so motion looks smooth when frames and steps differ.
enum class RigidbodyInterpolation { None, Interpolate };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
 public:
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void mass(float kg);
  float drag() const { return drag_; }
  void drag(float value) { drag_ = value < 0 ? 0 : value; }
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float value) { angularDrag_ = value < 0 ? 0 : value; }
  bool useGravity() const { return useGravity_; }
  void useGravity(bool value) { useGravity_ = value; }
  bool isKinematic() const { return isKinematic_; }
  void isKinematic(bool value);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void maxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond < 0 ? 0 : radiansPerSecond; }
  RigidbodyConstraints constraints() const { return constraints_; }
  void constraints(RigidbodyConstraints value);
  bool freezeRotation() const { return (uint32_t(constraints_) & uint32_t(RigidbodyConstraints::FreezeRotation)) == uint32_t(RigidbodyConstraints::FreezeRotation); }
  void freezeRotation(bool value);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void collisionDetectionMode(CollisionDetectionMode mode);
  bool detectCollisions() const { return detectCollisions_; }
  void detectCollisions(bool value);

  Vector3 velocity() const { return velocity_; }
  void velocity(Vector3 v) { velocity_ = v; }
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
  void angularVelocity(Vector3 w) { angularVelocity_ = w; }

  // Local to the body's transform (position and rotation, not scale). Set
  // once, it stays until ResetCenterOfMass; otherwise it follows the colliders.
  Vector3 centerOfMass() const;
  void centerOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  Vector3 inertiaTensor() const;  // diagonal, in the body's axes

  // The body's pose is its transform's.
  Vector3 position() const;
  void position(Vector3 world);
  Quaternion rotation() const;
  void rotation(Quaternion world);
  // Where the last physics step left the body. The same as position(),
  // except on an interpolated body between two steps, whose transform then
  // shows it on its way there (what is drawn, not what was simulated).
  Vector3 steppedPosition() const;
  // Kinematic bodies move there during the next step (pushing what is in the
  // way); dynamic bodies are placed there before the next step.
  void MovePosition(Vector3 world);
  void MoveRotation(Quaternion world);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

  bool IsSleeping() const { return false; }  // bodies never sleep: the same inputs give the same motion
  void WakeUp() {}
  void Sleep() {}

  std::string Describe() const override;

 protected:
  void OnActiveChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  void Changed();
  // Applies the step's forces, gravity, drag and limits to the velocities.
  void IntegrateVelocities(float dt, Vector3 gravity);
  // The velocity this step will end with if nothing touches the body (wheels use it).
  Vector3 PredictedVelocity(float dt, Vector3 gravity) const;
  Vector3 PredictedAngularVelocity(float dt) const;
  void ClearForces();
  Vector3 WorldInverseInertia(Vector3 torque) const;
  // w with the spin about the frozen local axes taken out.
  Vector3 WithoutFrozenSpin(Vector3 w) const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  float maxAngularVelocity_ = 7;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 centerOfMass_;          // local
  bool centerOfMassSet_ = false;  // else computed from the colliders
  Vector3 inertia_{1, 1, 1};      // diagonal, body axes

  // Accumulated since the last step.
  Vector3 force_, acceleration_, impulse_, velocityChange_;
  Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;

  bool movePending_ = false, rotatePending_ = false;
  Vector3 moveTarget_;
  Quaternion rotateTarget_;

  PhysicsWorld* world_ = nullptr;
  BodyRec* rec_ = nullptr;
};

}  // namespace kick
