// Joint: ties a rigid body to a connected body (or to the world when none)
// at an anchor. The joint's frame is held in both bodies' own spaces, taken
// from their poses when the joint is configured (ConfigureFromPose, usually
// in the rest pose), so a body posed differently later starts bent at the
// joint, as a limb would. The frame's x axis is the twist axis of a cone-twist
// joint and the hinge axis of a hinge. The two bodies do not collide with each
// other unless enableCollision is set.
//
// Joints are Bullet constraints kept by the JointSystem: built before the
// first step that has both bodies simulated, rebuilt when a body is, and
// removed with the joint's object, its body or the connected one.
#pragma once

#include "platform/Component.h"
#include "platform/Quaternion.h"

namespace kick {

class Rigidbody;

class Joint : public Component {
 public:
  Handle<Rigidbody> connectedBody;
  bool enableCollision = false;

  // Places the joint at `worldAnchor` with its x axis along `worldAxis` and
  // its y axis as close to `worldUp` as allowed, in the bodies' current poses.
  void ConfigureFromPose(Vector3 worldAnchor, Vector3 worldAxis, Vector3 worldUp = Vector3::Up());

  // The frame in this body's transform space, and in the connected body's.
  Vector3 anchor;
  Quaternion frame = Quaternion::Identity();
  Vector3 connectedAnchor;
  Quaternion connectedFrame = Quaternion::Identity();

  ~Joint() override;
  void OnActiveChanged(bool active) override;

 protected:
  Joint();
};

// A cone of swing around the twist axis plus a twist about it (shoulders,
// hips, the neck). Limits in degrees.
class ConeTwistJoint : public Joint {
 public:
  float swingLimit1 = 60;  // about the frame's z axis
  float swingLimit2 = 60;  // about the frame's y axis
  float twistLimit = 30;
  std::string Describe() const override;
};

// One axis of rotation (knees, elbows), limited to [minAngle, maxAngle] degrees.
class HingeJoint : public Joint {
 public:
  bool useLimits = true;
  float minAngle = -120;
  float maxAngle = 120;
  std::string Describe() const override;
};

}  // namespace kick
