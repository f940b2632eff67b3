// Ragdoll: turns a humanoid (see Humanoid.h) into a physical dummy: a rigid
// body with a collider on each of fifteen bones (hips, chest, head, upper and
// lower arms and legs, hands, feet), cone-twist joints at the hips, shoulders,
// waist and neck, hinges at the knees, elbows, ankles and wrists. The bodies
// are laid out flat under the humanoid's root, since a body's pose is its own;
// bones between bodies (spine, neck, shoulders) ride on the body below them.
#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/animation/HumanBodyBones.h"

namespace kick {

class Animator;
class Rigidbody;

struct RagdollSettings {
  float totalMass = 70;
  float drag = 0.05f;
  float angularDrag = 2.0f;  // limbs settle instead of flailing
  float friction = 0.8f;
  int layer = -1;  // -1 keeps the humanoid's layer
};

// The bones that carry bodies, hips first.
const std::array<HumanBodyBones, 15>& RagdollBones();

// Adds the bodies, colliders and joints to the humanoid under `animator`.
void MakeRagdoll(Animator& animator, const RagdollSettings& settings = {});

// Poses the ragdoll like the live humanoid: every bone both have takes the
// live bone's world rotation; the bones with bodies also take its position.
void PoseRagdollFrom(const Animator& live, Animator& ragdoll);

// Gives every rigid body under `root` the same linear and angular velocity.
void SetBodiesVelocity(GameObject& root, Vector3 velocity, Vector3 angularVelocity);

}  // namespace kick
