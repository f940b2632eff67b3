// HumanBodyBones: the bones of a humanoid, by their humanoid names. An
// animator maps each kind to one transform of its rig; a rig may leave some
// out (no fingers here), and code that walks every kind skips the ones a rig
// does not have. LastBone ends the list and is never a bone.
#pragma once

namespace kick {

enum class HumanBodyBones {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LastBone
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

const char* HumanBoneName(HumanBodyBones bone);

}  // namespace kick
