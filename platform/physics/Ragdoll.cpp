/*
 * Builds a jointed set of physics bodies on a humanoid's bones from one table, kParts, which gives
 * each part its parent body, direction, mass share and kind of joint. MakeRagdoll walks the table
 * in three passes that depend on each other: flatten the bones under the root, add colliders and
 * bodies, then join the bodies. Table bones the humanoid lacks are passed over. On a finished
 * ragdoll, PoseRagdollFrom copies a live pose and SetBodiesVelocity sets it moving.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"

namespace kick {

namespace {

using B = HumanBodyBones;

struct Part {
  B bone;
  // Used only in the joint pass, which skips the hips, so pointing the hips at themselves never
  // makes a joint.
  B joinedTo;     // the body it hangs from (itself for the hips)
  // Head, hands and feet name themselves here, meaning there is no next bone; they get fixed
  // shapes, so no length is needed.
  B towards;      // the bone it points at: the limb's direction
  // Relative weight, not a fraction of one: the rows add up to 0.89, and MakeRagdoll divides by
  // that sum.
  float massShare;
  bool hinge;
};

const Part kParts[] = {
    {B::Hips, B::Hips, B::Spine, 0.16f, false},
    {B::LeftUpperLeg, B::Hips, B::LeftLowerLeg, 0.1f, false},
    {B::LeftLowerLeg, B::LeftUpperLeg, B::LeftFoot, 0.05f, true},
    {B::LeftFoot, B::LeftLowerLeg, B::LeftFoot, 0.015f, true},
    {B::RightUpperLeg, B::Hips, B::RightLowerLeg, 0.1f, false},
    {B::RightLowerLeg, B::RightUpperLeg, B::RightFoot, 0.05f, true},
    {B::RightFoot, B::RightLowerLeg, B::RightFoot, 0.015f, true},
    {B::Chest, B::Hips, B::Neck, 0.2f, false},
    {B::LeftUpperArm, B::Chest, B::LeftLowerArm, 0.03f, false},
    {B::LeftLowerArm, B::LeftUpperArm, B::LeftHand, 0.02f, true},
    {B::LeftHand, B::LeftLowerArm, B::LeftHand, 0.01f, true},
    {B::RightUpperArm, B::Chest, B::RightLowerArm, 0.03f, false},
    {B::RightLowerArm, B::RightUpperArm, B::RightHand, 0.02f, true},
    {B::RightHand, B::RightLowerArm, B::RightHand, 0.01f, true},
    {B::Head, B::Chest, B::Head, 0.08f, false},
};

float TotalShare() {
  float s = 0;
  for (auto& p : kParts) s += p.massShare;
  return s;
}

}  // namespace

// Built once, on the first call, in table order. The size 15 here and in the header must match the
// number of rows in kParts, since the loop indexes the table by it.
const std::array<HumanBodyBones, 15>& RagdollBones() {
  static const std::array<HumanBodyBones, 15> bones = [] {
    std::array<HumanBodyBones, 15> out{};
    for (size_t i = 0; i < 15; ++i) out[i] = kParts[i].bone;
    return out;
  }();
  return bones;
}

void MakeRagdoll(Animator& animator, const RagdollSettings& s) {
  Transform& root = animator.transform();
  auto material = PhysicsMaterial::Create("Ragdoll", s.friction);
  const float share = TotalShare();
  // Flatten first: every body bone becomes a direct child of the root, where it is.
  for (auto& p : kParts)
    if (Transform* t = animator.GetBoneTransform(p.bone); t && t->parent() != &root) t->SetParent(&root, true);

  // Colliders and bodies for every part come before any joint, so the joint pass finds the
  // parent's Rigidbody whatever the order of the rows.
  for (auto& p : kParts) {
    Transform* t = animator.GetBoneTransform(p.bone);
    if (!t) continue;
    GameObject& g = t->gameObject();
    if (s.layer >= 0) g.layer(s.layer);
    Transform* next = animator.GetBoneTransform(p.towards);
    float length = next && next != t ? Vector3::Distance(t->position(), next->position()) : 0.0f;
    Collider* c = nullptr;
    switch (p.bone) {
      case B::Hips: c = g.AddComponent<BoxCollider>(Vector3{0.32f, 0.2f, 0.22f}, Vector3{0, 0.03f, 0}); break;
      case B::Chest: c = g.AddComponent<BoxCollider>(Vector3{0.38f, 0.42f, 0.22f}, Vector3{0, 0.04f, 0}); break;
      case B::Head: c = g.AddComponent<SphereCollider>(0.14f, Vector3{0, 0.11f, 0}); break;
      case B::LeftHand:
      case B::RightHand: c = g.AddComponent<SphereCollider>(0.055f, Vector3{0, -0.05f, 0}); break;
      case B::LeftFoot:
      case B::RightFoot: c = g.AddComponent<BoxCollider>(Vector3{0.11f, 0.08f, 0.26f}, Vector3{0, -0.03f, 0.06f}); break;
      default: {
        bool leg = p.bone == B::LeftUpperLeg || p.bone == B::RightUpperLeg || p.bone == B::LeftLowerLeg ||
                   p.bone == B::RightLowerLeg;
        float radius = leg ? 0.07f : 0.05f;
        // The offset to the next bone in this bone's own axes; half of it puts the capsule's
        // centre midway along the limb. A forearm 0.25 long gets radius 0.05, height 0.3 and a
        // centre 0.125 from the joint.
        Vector3 local = next ? t->InverseTransformDirection(next->position() - t->position()) : Vector3::Down();
        c = g.AddComponent<CapsuleCollider>(radius, length + radius, 1, local * 0.5f);
      }
    }
    c->sharedMaterial(material);
    auto* rb = g.AddComponent<Rigidbody>();
    // With a total of 70 the hips get 70 * 0.16 / 0.89, about 12.6. The masses add up to totalMass
    // only when all fifteen bones exist.
    rb->mass(s.totalMass * p.massShare / share);
    rb->drag(s.drag);
    rb->angularDrag(s.angularDrag);
    // Raises the cap from Rigidbody's default of 7 radians per second, so limbs can whip round
    // faster.
    rb->maxAngularVelocity(20);
    rb->collisionDetectionMode(CollisionDetectionMode::Continuous);
  }

  for (auto& p : kParts) {
    if (p.bone == B::Hips) continue;
    Transform* t = animator.GetBoneTransform(p.bone);
    Transform* up = animator.GetBoneTransform(p.joinedTo);
    // A part whose parent bone is missing keeps its body but gets no joint, so nothing holds it to
    // the rest.
    if (!t || !up) continue;
    Transform* next = animator.GetBoneTransform(p.towards);
    Vector3 anchor = t->position();
    // The neck is where the head turns.
    if (p.bone == B::Head)
      if (Transform* neck = animator.GetBoneTransform(B::Neck)) anchor = neck->position();
    Joint* j = nullptr;
    if (p.hinge) {
      auto* h = t->gameObject().AddComponent<HingeJoint>();
      h->minAngle = -110;
      h->maxAngle = 110;
      j = h;
      h->connectedBody = Handle<Rigidbody>(up->gameObject().GetComponent<Rigidbody>());
      // The hinge axes come from the parent body's rotation, not the limb's own.
      h->ConfigureFromPose(anchor, up->rotation() * Vector3::Right(), up->rotation() * Vector3::Up());
    } else {
      auto* cone = t->gameObject().AddComponent<ConeTwistJoint>();
      bool trunk = p.bone == B::Chest || p.bone == B::Head;
      cone->swingLimit1 = trunk ? 35 : 80;
      cone->swingLimit2 = trunk ? 35 : 80;
      cone->twistLimit = trunk ? 20 : 35;
      j = cone;
      cone->connectedBody = Handle<Rigidbody>(up->gameObject().GetComponent<Rigidbody>());
      // The cone's axis runs along the limb to the next bone; the head has none, so its own up
      // axis serves.
      Vector3 axis = next && next != t ? next->position() - t->position() : t->rotation() * Vector3::Up();
      cone->ConfigureFromPose(anchor, axis, t->rotation() * Vector3::Forward());
    }
    (void)j;
  }
}

// Bodies lie flat under the root and inherit nothing from each other, so they need a position too.
// The other bones keep their offset from their parent and only turn.
void PoseRagdollFrom(const Animator& live, Animator& ragdoll) {
  bool body[kHumanBoneCount] = {};
  for (B b : RagdollBones()) body[int(b)] = true;
  for (int i = 0; i < kHumanBoneCount; ++i) {
    B b = B(i);
    Transform* from = live.GetBoneTransform(b);
    Transform* to = ragdoll.GetBoneTransform(b);
    if (!from || !to) continue;
    if (body[i])
      to->SetPositionAndRotation(from->position(), from->rotation());
    else
      to->rotation(from->rotation());
  }
}

// Each body gets the same spin about its own centre; the ragdoll as a whole is not swung around
// the root.
void SetBodiesVelocity(GameObject& root, Vector3 velocity, Vector3 angularVelocity) {
  for (Rigidbody* rb : root.GetComponentsInChildren<Rigidbody>(true)) {
    rb->velocity(velocity);
    rb->angularVelocity(angularVelocity);
  }
}

}  // namespace kick
