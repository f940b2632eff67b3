// The rig constraints, the animator and the virtual cameras: what a rider
// and a camera rig rely on.
#include <cmath>

#include "Fixture.h"
#include "platform/Mathf.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/MultiParentConstraint.h"
#include "platform/animation/MultiRotationConstraint.h"
#include "platform/animation/RigBuilder.h"
#include "platform/animation/TwoBoneIKConstraint.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"

namespace kick::test {

namespace {

// Plain pointers into the scene; the test that builds a chain destroys the root's object when it
// is done.
struct Chain {
  Transform *root, *mid, *tip;
};

// A straight leg hanging down: 0.4 + 0.4.
Chain Leg() {
  auto* a = GameObject::Create("Thigh");
  a->transform().position({0, 1, 0});
  auto* b = GameObject::Create("Shin", &a->transform());
  // The hip is at y 1, the knee at 0.6 and the foot at 0.2, so the leg spans at most 0.8 from the
  // hip.
  b->transform().localPosition({0, -0.4f, 0});
  auto* c = GameObject::Create("Foot", &b->transform());
  c->transform().localPosition({0, -0.4f, 0});
  return {&a->transform(), &b->transform(), &c->transform()};
}

}  // namespace

class RigTest : public EngineTest {};

TEST_F(RigTest, TwoBoneIK_ReachesTheTargetBendingTowardTheHint_AndStretchesTowardOneOutOfReach) {
  struct Case {
    Vector3 goal;
    bool reachable;
  };
  // From the hip at (0, 1, 0) the goals are 0.5, about 0.57 and about 2.55 away, against a reach
  // of 0.8. The first two can be met exactly, the last cannot.
  for (Case c : {Case{{0, 0.6f, 0.3f}, true}, Case{{0.2f, 0.5f, -0.2f}, true}, Case{{0, -1.5f, 0.5f}, false}}) {
    Chain leg = Leg();
    Vector3 hint{0, 1, 2};  // knee forward
    SolveTwoBoneIK(*leg.root, *leg.mid, *leg.tip, c.goal, &hint, 1);
    // Both bones must keep their 0.4 length in every case, even when the goal is too far: the
    // solver may turn the bones but not stretch them.
    EXPECT_NEAR(Vector3::Distance(leg.root->position(), leg.mid->position()), 0.4f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(leg.mid->position(), leg.tip->position()), 0.4f, 1e-4f);
    if (c.reachable) {
      EXPECT_LT(Vector3::Distance(leg.tip->position(), c.goal), 2e-3f) << c.goal.x << "," << c.goal.y << "," << c.goal.z;
      // The knee is on the hint's side of the hip-foot line.
      Vector3 axis = (c.goal - leg.root->position()).Normalized();
      // Taking out the part along the hip-goal line leaves only the direction of the bend. A
      // positive dot product with the hint, treated the same way, means the knee bends toward it.
      Vector3 knee = Vector3::ProjectOnPlane(leg.mid->position() - leg.root->position(), axis);
      Vector3 toward = Vector3::ProjectOnPlane(hint - leg.root->position(), axis);
      EXPECT_GT(Vector3::Dot(knee, toward), 0);
    } else {
      // The foot cannot arrive, so only its direction from the hip is checked. A cosine above
      // 0.999 allows about 2.6 degrees of error.
      Vector3 along = (c.goal - leg.root->position()).Normalized();
      EXPECT_GT(Vector3::Dot((leg.tip->position() - leg.root->position()).Normalized(), along), 0.999f);
    }
    Destroy(&leg.root->gameObject());
    Frames(1);
  }
}

TEST_F(RigTest, Constraints_RunAfterLateUpdate_InLayerOrder_ScaledByWeight) {
  auto* target = GameObject::Create("Target");
  auto* boneObject = GameObject::Create("Bone");
  auto* rigObject = GameObject::Create("Rig");
  auto* rig = rigObject->AddComponent<Rig>();
  auto* builder = boneObject->AddComponent<RigBuilder>();
  builder->layers.push_back(Handle<Rig>(rig));
  // Both constraints drive the same bone. The parent constraint takes position and rotation half
  // way to the target; the rotation constraint, added after it, then completes the turn and leaves
  // the position alone.
  auto* parent = rigObject->AddComponent<MultiParentConstraint>();
  parent->constrainedObject = Handle<Transform>(&boneObject->transform());
  parent->sourceObjects = {{Handle<Transform>(&target->transform()), 1}};
  parent->weight = 0.5f;
  rig->Add(parent);
  auto* rotation = rigObject->AddComponent<MultiRotationConstraint>();
  rotation->constrainedObject = Handle<Transform>(&boneObject->transform());
  rotation->sourceObjects = {{Handle<Transform>(&target->transform()), 1}};
  rotation->offset = {0, 0, 0};
  rig->Add(rotation);

  // A late update moves the target; the bone follows within the same frame.
  struct Mover : Behaviour {
    Transform* t = nullptr;
    // The move happens in LateUpdate on purpose. Constraints evaluated earlier in the frame would
    // still read the target at the origin, and the bone would be at x 0 instead of 2 after one
    // frame.
    void LateUpdate() override { t->SetPositionAndRotation({4, 0, 0}, Quaternion::Euler(0, 90, 0)); }
  };
  target->AddComponent<Mover>()->t = &target->transform();
  Frames(1);
  EXPECT_NEAR(boneObject->transform().position().x, 2, 1e-4f);  // half way: weight 0.5
  EXPECT_NEAR(boneObject->transform().eulerAngles().y, 90, 0.1f);  // the later constraint, full weight
  // The target is still at x 4, so a rig that kept working would pull the bone back to x 2. Weight
  // 0 on the rig has to silence the constraints in it.
  rig->weight = 0;
  boneObject->transform().position({0, 0, 0});
  Frames(1);
  EXPECT_NEAR(boneObject->transform().position().x, 0, 1e-4f);
}

TEST_F(RigTest, MultiAim_TurnsTheHeadTowardItsTarget_WithinItsLimit) {
  auto* head = GameObject::Create("Head");
  auto* look = GameObject::Create("Look");
  look->transform().position({10, 0, 10});  // 45 degrees right
  auto* rigObject = GameObject::Create("Rig");
  auto* aim = rigObject->AddComponent<MultiAimConstraint>();
  aim->constrainedObject = Handle<Transform>(&head->transform());
  aim->sourceObjects = {{Handle<Transform>(&look->transform()), 1}};
  aim->maxLimit = 30;
  aim->minLimit = -30;
  // Evaluated directly, with no builder and no frame. The target is 45 degrees to the right, so
  // the 30 degree limit decides the result.
  aim->Evaluate(1);
  Vector3 f = head->transform().forward();
  // Yaw is measured from +z toward +x, so a turn to the right is positive.
  EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 30, 0.5f);
  // The limited turn must be pure yaw: the head neither tilts nor rolls.
  EXPECT_GT(head->transform().up().y, 0.99f);
}

TEST_F(RigTest, Animator_ParametersTriggersAndCrossFades) {
  GameObject* body = BuildHumanoid("Rider", nullptr);
  auto* anim = body->GetComponent<Animator>();
  // An assertion, because the next line dereferences the bone.
  ASSERT_NE(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head)->gameObject().name(), "Head");
  AnimatorState idle{"Idle", {}, {}, 1, true};
  // Idle poses no bone and Jump pitches the spine by 40 degrees, so the spine's angle shows how
  // far the fade has gone.
  AnimatorState jump{"Jump", {{{HumanBodyBones::Spine, Quaternion::Euler(40, 0, 0)}}}, {}, 1, false};
  anim->AddState(idle);
  anim->AddState(jump);
  // Both conditions must hold at once: the trigger is set and speed is above 5. The last value is
  // the fade time in seconds.
  anim->AddTransition({"Idle", "Jump", {{AnimatorConditionMode::If, "jump", 0}, {AnimatorConditionMode::Greater, "speed", 5}}, 0.5f});
  anim->SetFloat("speed", 2);
  anim->SetTrigger("jump");
  Frames(2);
  EXPECT_EQ(anim->currentState(), "Idle");  // speed too low: the trigger waits
  EXPECT_TRUE(anim->GetBool("jump"));
  anim->SetFloat("speed", 8);
  // No transition reads this parameter; it only checks that an integer is stored and read back.
  anim->SetInteger("gear", 3);
  EXPECT_EQ(anim->GetInteger("gear"), 3);
  // The state being faded to is already the current one while the fade still runs.
  Frames(15);  // a quarter second into a half-second fade
  EXPECT_EQ(anim->currentState(), "Jump");
  EXPECT_FALSE(anim->GetBool("jump"));  // used up
  // An even fade would be at about 20 degrees here. The wide bounds only require the pose to be
  // clearly between the two states, whatever the curve.
  float mid = anim->GetBoneTransform(HumanBodyBones::Spine)->localEulerAngles().x;
  EXPECT_GT(mid, 5);
  EXPECT_LT(mid, 35);
  // That makes 45 frames, 0.75 s, which is past the end of the fade.
  Frames(30);
  EXPECT_NEAR(anim->GetBoneTransform(HumanBodyBones::Spine)->localEulerAngles().x, 40, 0.1f);
}

TEST_F(RigTest, CameraBrain_ShowsTheHighestPriorityLiveShot_AndBlendsWhenItChanges) {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag("MainCamera");
  cam->AddComponent<Camera>();
  auto* brain = cam->AddComponent<CameraBrain>();
  brain->defaultBlend = 0.5f;
  auto* subject = GameObject::Create("Subject");
  // Builds a shot that follows and looks at the subject. With damping 0 the camera sits exactly at
  // the offset, so its height tells which shot is showing: 2 for Low, 8 for High.
  auto shot = [&](const char* name, int priority, Vector3 offset, float fov) {
    auto* g = GameObject::Create(name);
    auto* v = g->AddComponent<VirtualCamera>();
    v->Priority = priority;
    v->Follow = Handle<Transform>(&subject->transform());
    v->LookAt = Handle<Transform>(&subject->transform());
    v->followOffset = offset;
    v->followDamping = 0;
    v->m_Lens.FieldOfView = fov;
    g->AddComponent<VirtualCameraNoise>();
    return v;
  };
  VirtualCamera* low = shot("Low", 5, {0, 2, -6}, 50);
  VirtualCamera* high = shot("High", 10, {0, 8, -6}, 70);
  Frames(1);
  // The first shot is shown at once, with its own height and field of view; there is nothing to
  // blend from.
  EXPECT_EQ(brain->ActiveVirtualCamera(), high);
  EXPECT_NEAR(cam->transform().position().y, 8, 1e-3f);
  EXPECT_NEAR(cam->GetComponent<Camera>()->fieldOfView, 70, 1e-3f);
  high->gameObject().SetActive(false);
  Frames(6);  // 0.1 s into the blend
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
  EXPECT_TRUE(brain->IsBlending());
  float y = cam->transform().position().y;
  // The blend runs from height 8 to 2, and the bounds leave out both ends: the camera has left
  // High but not yet arrived at Low.
  EXPECT_GT(y, 2.1f);
  EXPECT_LT(y, 7.9f);
  // With the 6 frames before, this is about 0.77 s, longer than the 0.5 s blend.
  Frames(40);
  EXPECT_NEAR(cam->transform().position().y, 2, 1e-3f);
  EXPECT_NEAR(cam->GetComponent<Camera>()->fieldOfView, 50, 1e-3f);
  // Noise with gains shakes the view; gains of 0 leave it still.
  Quaternion still = cam->transform().rotation();
  Frames(10);
  EXPECT_LT(Quaternion::Angle(still, cam->transform().rotation()), 1e-3f);
  auto* noise = low->gameObject().GetComponent<VirtualCameraNoise>();
  noise->m_AmplitudeGain = 2;
  noise->m_FrequencyGain = 3;
  float moved = 0;
  // The largest angle over half a second is kept, since the noise may pass close to zero in any
  // single frame.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    moved = std::max(moved, Quaternion::Angle(still, cam->transform().rotation()));
  }
  EXPECT_GT(moved, 0.2f);
  // The ceiling scales with the amplitude gain of 2, and the last factor leaves room for more than
  // one axis shaking at once.
  EXPECT_LT(moved, 2 * noise->amplitude * 2);
}

}  // namespace kick::test
