/*
 * Builds a poseable figure from a bone table and primitive meshes. One pass over the table creates
 * a transform per bone under its parent and registers it with the root's animator. Mesh objects
 * are then hung under the finished bones, so turning a bone carries its shapes and child bones
 * along. The table must list a parent before its children, since the pass looks up parents it has
 * already created.
 */
#include "platform/animation/Humanoid.h"

#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace kick {

namespace {

using B = HumanBodyBones;

// One table row. Hips names itself as parent, which marks the top of the skeleton. Offsets add up
// along a chain: at scale 1 a foot bone lies 0.05 + 0.42 + 0.42 = 0.89 below the hips.
struct BoneSpec {
  B bone;
  B parent;
  Vector3 offset;  // from the parent bone, metres at scale 1
};

// Standing, facing +z, x to the rider's right.
const BoneSpec kBones[] = {
    {B::Hips, B::Hips, {0, 0, 0}},
    {B::LeftUpperLeg, B::Hips, {-0.1f, -0.05f, 0}},
    {B::RightUpperLeg, B::Hips, {0.1f, -0.05f, 0}},
    {B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.42f, 0}},
    {B::RightLowerLeg, B::RightUpperLeg, {0, -0.42f, 0}},
    {B::LeftFoot, B::LeftLowerLeg, {0, -0.42f, 0}},
    {B::RightFoot, B::RightLowerLeg, {0, -0.42f, 0}},
    {B::Spine, B::Hips, {0, 0.1f, 0}},
    {B::Chest, B::Spine, {0, 0.18f, 0}},
    {B::Neck, B::Chest, {0, 0.24f, 0}},
    {B::Head, B::Neck, {0, 0.08f, 0}},
    {B::LeftShoulder, B::Chest, {-0.07f, 0.2f, 0}},
    {B::RightShoulder, B::Chest, {0.07f, 0.2f, 0}},
    {B::LeftUpperArm, B::LeftShoulder, {-0.12f, 0, 0}},
    {B::RightUpperArm, B::RightShoulder, {0.12f, 0, 0}},
    {B::LeftLowerArm, B::LeftUpperArm, {0, -0.28f, 0}},
    {B::RightLowerArm, B::RightUpperArm, {0, -0.28f, 0}},
    {B::LeftHand, B::LeftLowerArm, {0, -0.26f, 0}},
    {B::RightHand, B::RightLowerArm, {0, -0.26f, 0}},
};

// Puts the mesh on a child object of its own, so `size` scales only that child and never the bone,
// whose scale would also stretch the bones below it.
void Shape(Transform* bone, const std::string& name, PrimitiveType type, Vector3 centre, Vector3 size, Color c,
           Quaternion rot = Quaternion::Identity()) {
  auto* g = GameObject::Create(name, bone);
  g->layer(bone->gameObject().layer());
  g->transform().localPosition(centre);
  g->transform().localRotation(rot);
  g->transform().localScale(size);
  g->AddComponent<MeshRenderer>(type, c);
}

// A capsule from the bone down `length` (every limb hangs along -y at rest).
void Limb(Transform* bone, float length, float radius, Color c) {
  float d = radius * 2;
  // The centre sits half a length down so the capsule's top meets the joint. An upper arm of 0.28
  // with radius 0.055 gets centre y -0.14 and scale (0.11, 0.14, 0.11).
  Shape(bone, bone->gameObject().name() + "Mesh", PrimitiveType::Capsule, {0, -length * 0.5f, 0},
        {d, length * 0.5f, d}, c);
}

}  // namespace

// Searches the same table the skeleton is built from, so the two agree. A value without a row,
// such as LastBone, gives Hips.
HumanBodyBones HumanParentBone(HumanBodyBones bone) {
  for (auto& s : kBones)
    if (s.bone == bone) return s.parent;
  return B::Hips;
}

GameObject* BuildHumanoid(const std::string& name, Transform* parent, const HumanoidLook& look) {
  GameObject* root = GameObject::Create(name, parent);
  auto* animator = root->AddComponent<Animator>();
  // Scale is multiplied into every offset and size instead of being set on the root, so the build
  // leaves the root's and the bones' local scales alone.
  const float k = look.scale;
  Transform* t[kHumanBoneCount] = {};
  for (auto& s : kBones) {
    // Hips has to be caught here: its table parent is itself, and that slot of `t` is still null
    // at this point.
    Transform* up = s.bone == B::Hips ? &root->transform() : t[int(s.parent)];
    auto* g = GameObject::Create(HumanBoneName(s.bone), up);
    g->layer(root->layer());
    g->transform().localPosition(s.offset * k);
    t[int(s.bone)] = &g->transform();
    animator->SetBoneTransform(s.bone, &g->transform());
  }
  // Trunk.
  Shape(t[int(B::Hips)], "HipsMesh", PrimitiveType::Box, Vector3{0, 0.02f, 0} * k, Vector3{0.34f, 0.18f, 0.22f} * k,
        look.trousers);
  Shape(t[int(B::Spine)], "SpineMesh", PrimitiveType::Box, Vector3{0, 0.09f, 0} * k, Vector3{0.3f, 0.2f, 0.19f} * k,
        look.jacket);
  Shape(t[int(B::Chest)], "ChestMesh", PrimitiveType::Box, Vector3{0, 0.12f, 0} * k, Vector3{0.4f, 0.28f, 0.23f} * k,
        look.jacket);
  Shape(t[int(B::Neck)], "NeckMesh", PrimitiveType::Capsule, Vector3{0, 0.03f, 0} * k, Vector3{0.1f, 0.05f, 0.1f} * k,
        look.gloves);
  Shape(t[int(B::Head)], "HeadMesh", PrimitiveType::Sphere, Vector3{0, 0.11f, 0.01f} * k, Vector3{0.27f, 0.29f, 0.29f} * k,
        look.helmet);
  Shape(t[int(B::Head)], "VisorMesh", PrimitiveType::Box, Vector3{0, 0.12f, 0.12f} * k, Vector3{0.2f, 0.08f, 0.06f} * k,
        Color{0.05f, 0.05f, 0.08f, 1});
  // Limbs.
  for (B b : {B::LeftUpperArm, B::RightUpperArm}) Limb(t[int(b)], 0.28f * k, 0.055f * k, look.jacket);
  for (B b : {B::LeftLowerArm, B::RightLowerArm}) Limb(t[int(b)], 0.26f * k, 0.045f * k, look.jacket);
  for (B b : {B::LeftUpperLeg, B::RightUpperLeg}) Limb(t[int(b)], 0.42f * k, 0.075f * k, look.trousers);
  for (B b : {B::LeftLowerLeg, B::RightLowerLeg}) Limb(t[int(b)], 0.42f * k, 0.06f * k, look.boots);
  for (B b : {B::LeftHand, B::RightHand})
    Shape(t[int(b)], std::string(HumanBoneName(b)) + "Mesh", PrimitiveType::Sphere, Vector3{0, -0.05f, 0} * k,
          Vector3{0.09f, 0.11f, 0.09f} * k, look.gloves);
  // The box is centred 0.06 ahead of the ankle because the figure faces +z, so most of the foot
  // points forward.
  for (B b : {B::LeftFoot, B::RightFoot})
    Shape(t[int(b)], std::string(HumanBoneName(b)) + "Mesh", PrimitiveType::Box, Vector3{0, -0.03f, 0.06f} * k,
          Vector3{0.11f, 0.08f, 0.26f} * k, look.boots);
  return root;
}

}  // namespace kick
