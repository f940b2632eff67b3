// Humanoid: builds a humanoid skeleton from plain transforms, each bone named
// by its humanoid name, and drapes it in primitive shapes (capsules for the
// limbs, boxes for the trunk and feet, spheres for head and hands) so it reads
// as a person without any art. Every bone starts with no rotation: the rest
// pose stands upright facing +z, arms hanging. The root carries the Animator
// with every bone mapped; the hips sit at the root.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/animation/HumanBodyBones.h"

namespace kick {

class Animator;

struct HumanoidLook {
  Color jacket{0.12f, 0.22f, 0.55f, 1};
  Color trousers{0.12f, 0.12f, 0.14f, 1};
  Color boots{0.05f, 0.05f, 0.05f, 1};
  Color gloves{0.08f, 0.08f, 0.08f, 1};
  Color helmet{0.9f, 0.9f, 0.92f, 1};
  float scale = 1;  // 1: 1.75 m tall
};

// The root object (name `name`, under `parent`) with its Animator.
GameObject* BuildHumanoid(const std::string& name, Transform* parent, const HumanoidLook& look = {});

// The bone a bone hangs from in the skeleton (Hips for itself).
HumanBodyBones HumanParentBone(HumanBodyBones bone);

}  // namespace kick
