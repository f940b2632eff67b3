/*
 * Gives each humanoid bone its text name, which the skeleton builder uses to name bone objects and
 * meshes.
 */
#include "platform/animation/HumanBodyBones.h"

namespace kick {

const char* HumanBoneName(HumanBodyBones bone) {
  // In enum order, because the bone's value is the index.
  static const char* const names[] = {
      "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot",
      "Spine",        "Chest",         "Neck",          "Head",          "LeftShoulder",  "RightShoulder", "LeftUpperArm",
      "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand"};
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? names[i] : "LastBone";
}

}  // namespace kick
