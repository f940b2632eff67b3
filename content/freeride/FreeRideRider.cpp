// The rider on each free-ride bike: a segmented humanoid on the seat, the pose
// objects it moves between, the rig that holds it to them, and the pieces a
// crash needs; plus the bike's camera rig.
//
//   LeanTransform / BikeModel
//     Rider            the humanoid (Animator, RigBuilder, rig constraints)
//     RiderTargets     the rig's targets and the pose objects (same parent,
//                      so a pose's local values copy straight onto a target)
//   BikeSteering
//     hand grips       the hand poses turn with the bars
#include <cmath>

#include "bike/BikerAnimationController.h"
#include "bike/BikerRigReferences.h"
#include "bike/CameraController.h"
#include "bike/RagdollActivator.h"
#include "bike/RagdollReference.h"
#include "bike/RivoBikeController.h"
#include "bike/SkidmarkController.h"
#include "content/BikeModel.h"
#include "content/freeride/FreeRide.h"
#include "openworld/FreeRoamingTriggerScript.h"
#include "content/EffectPresets.h"
#include "platform/Templates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/animation/RigBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"
#include "shell/AutoDestroy.h"

using namespace kick;

namespace freeride {

namespace {

using B = HumanBodyBones;

// Used by both the live rider and the ragdoll, so the body a crash spawns is the same size as the
// one it stands in for.
constexpr float kRiderScale = 1.12f;

// The ragdoll rider and the fallen bike share this layer, so a collision rule set for the layer
// against itself also holds between the two.
int RagdollLayer() { return LayerMask::NameToLayer("Ragdoll"); }

// Makes an empty object with a pose given in its parent's space, the angles in degrees. Poses,
// grips, rig targets and hints all come from here, so they differ only in parent and numbers.
Transform* Point(const char* name, Transform* parent, Vector3 local, Vector3 euler = {}) {
  auto* g = GameObject::Create(name, parent);
  g->transform().localPosition(local);
  g->transform().localRotation(Quaternion::Euler(euler));
  return &g->transform();
}

// Sets only the jacket, helmet and scale; the other parts of the rider keep the defaults of
// HumanoidLook.
HumanoidLook LookOf(const BikeLook& b) {
  HumanoidLook look;
  look.jacket = b.jacket;
  look.helmet = b.helmet;
  look.scale = kRiderScale;
  return look;
}

// Builds the rider a crash throws. One template serves every bike, so its colours are fixed here
// instead of coming from a BikeLook. The order matters: the humanoid gives the bone map,
// MakeRagdoll works from that map, and the references are then read off the finished bones.
GameObject* BuildRagdollRider() {
  // Parts of a ragdoll pass through each other; the joint limits keep the
  // shape, and overlapping limbs never fight.
  Physics::IgnoreLayerCollision(RagdollLayer(), RagdollLayer(), true);
  GameObject* root = BuildHumanoid("RiderRagdoll", nullptr, HumanoidLook{{0.12f, 0.22f, 0.55f, 1}, {0.12f, 0.12f, 0.14f, 1},
                                                                        {0.05f, 0.05f, 0.05f, 1}, {0.08f, 0.08f, 0.08f, 1},
                                                                        {0.9f, 0.9f, 0.92f, 1}, kRiderScale});
  root->layer(RagdollLayer());
  Animator* animator = root->GetComponent<Animator>();
  // The ragdoll only needs its bones mapped; no state machine poses it.
  animator->enabled(false);
  RagdollSettings s;
  s.layer = RagdollLayer();
  MakeRagdoll(*animator, s);
  auto* ref = root->AddComponent<RagdollReference>();
  // Looks up the Rigidbody on a mapped bone, so it can only be used after MakeRagdoll. The bone's
  // transform is dereferenced at once, which means each bone named below must exist in the
  // humanoid.
  auto body = [&](B b) { return Handle<Rigidbody>(animator->GetBoneTransform(b)->gameObject().GetComponent<Rigidbody>()); };
  ref->hips = body(B::Hips);
  ref->leftUpperLeg = body(B::LeftUpperLeg);
  ref->leftLowerLeg = body(B::LeftLowerLeg);
  ref->leftFoot = body(B::LeftFoot);
  ref->rightUpperLeg = body(B::RightUpperLeg);
  ref->rightLowerLeg = body(B::RightLowerLeg);
  ref->rightFoot = body(B::RightFoot);
  ref->chest = body(B::Chest);
  ref->leftUpperArm = body(B::LeftUpperArm);
  ref->leftLowerArm = body(B::LeftLowerArm);
  ref->leftHand = body(B::LeftHand);
  ref->rightUpperArm = body(B::RightUpperArm);
  ref->rightLowerArm = body(B::RightLowerArm);
  ref->rightHand = body(B::RightHand);
  ref->head = body(B::Head);
  return root;
}

// The fallen bike: one body, its origin on the ground under the bike's middle
// (where LeanTransform is), wearing the same model as the live bike.
GameObject* BuildDummyBike(int model) {
  // Set here as well as in the rider's builder, so the rule holds whichever template is built
  // first. It also lets the thrown rider pass through the fallen bike instead of being caught on
  // it.
  Physics::IgnoreLayerCollision(RagdollLayer(), RagdollLayer(), true);
  auto* root = GameObject::Create("DummyBike");
  root->layer(RagdollLayer());
  auto* rb = root->AddComponent<Rigidbody>();
  rb->mass(150);
  rb->angularDrag(1);
  rb->drag(0.1f);
  // A bike thrown at speed can cover more than the thickness of a wall in one physics step;
  // continuous detection keeps it from passing through.
  rb->collisionDetectionMode(CollisionDetectionMode::Continuous);
  auto material = PhysicsMaterial::Create("DummyBike", 0.7f);
  // The box stands for the frame and tank: centred at 0.84 and 0.5 tall, it spans heights 0.59 to
  // 1.09, clear of the ground while the bike is upright.
  root->AddComponent<BoxCollider>(Vector3{0.36f, 0.5f, 1.3f}, Vector3{0, 0.84f, 0})->sharedMaterial(material);
  // One sphere for each wheel. With radius 0.48 and centre at 0.5 the lowest point is 0.02 above
  // the origin, so a bike spawned with its origin on the ground does not start inside it.
  for (float z : {-0.7f, 0.7f}) root->AddComponent<SphereCollider>(0.48f, Vector3{0, 0.5f, z})->sharedMaterial(material);
  // The exhaust side is the heavier one: a riderless bike falls over rather
  // than balancing on its wheels.
  rb->centerOfMass({-0.05f, 0.75f, 0});
  // The model's coordinates start between the wheel mounts, 0.38 m up.
  auto* lookRoot = GameObject::Create("DummyLook", &root->transform());
  lookRoot->transform().localPosition({0, 0.38f, 0});
  BuildBikeLook(model, &lookRoot->transform());
  return root;
}

GameObject* BuildSkidmarks() {
  auto* g = GameObject::Create("Skidmarks");
  g->AddComponent<SkidmarkController>();
  return g;
}

GameObject* BuildStarPickup() {
  // The burst is spawned unturned at the star: its cone is turned up on a
  // child, so the spawn's rotation cannot tip it sideways.
  auto* g = GameObject::Create("StarPickup");
  auto* burst = GameObject::Create("StarPickupBurst", &g->transform());
  // A turn of -90 degrees about x takes the +z axis to +y.
  burst->transform().localRotation(Quaternion::Euler(-90, 0, 0));
  burst->AddComponent<ParticleSystem>()->Apply(content::kStarPickup);
  // Placed on the parent, so the burst goes with it when the time is up and no spent effect is
  // left in the scene.
  g->AddComponent<AutoDestroy>()->Delay = 1.5f;
  return g;
}

// Builds one flame in the bike model's space, so it leans with the bike. It is left inactive, and
// whatever shows it has to switch the object on.
GameObject* NitroFlame(Transform* parent, const char* name, Vector3 at) {
  auto* g = GameObject::Create(name, parent);
  g->transform().localPosition(at);
  g->transform().localRotation(Quaternion::Euler(0, 180, 0));  // out of the back
  g->AddComponent<ParticleSystem>()->Apply(content::kFreeRideNitro);
  g->SetActive(false);
  return g;
}

}  // namespace

// The rider's template name stands for the whole set: once it is found, nothing is registered
// again. Run this before DressArcadeBike, which looks the templates up by name and keeps the
// results.
void RegisterTemplates() {
  if (Templates::Find(kRiderRagdoll)) return;
  Templates::Register(kRiderRagdoll, BuildRagdollRider);
  // One fallen bike for each model. The index is captured by value because the builder may run
  // after the loop has ended.
  for (int i = 0; i < BikeModelCount(); ++i)
    Templates::Register(DummyBikeTemplate(i), [i] { return BuildDummyBike(i); });
  Templates::Register(kSkidmarks, BuildSkidmarks);
  Templates::Register(kStarPickup, BuildStarPickup);
}

// Turns a 0-based model into a name counted from 1: model 0 gives "FreeRide/DummyBike1".
// Registering and looking up both go through here, so the two cannot drift apart.
std::string DummyBikeTemplate(int model) { return std::string(kDummyBike) + std::to_string(model + 1); }

// Dresses the bike in dependency order: rider, poses and targets, the controller that holds them,
// the constraints that pull the bones to the targets, then effects, cameras and the crash switch,
// which needs the rider's animator and the camera rig.
CameraController* DressArcadeBike(RivoBikeController& bike, const BikeLook& look) {
  GameObject& root = bike.gameObject();
  if (look.model != 0) DressBike(&root, look.model);  // the template wears the first model
  root.name(std::string("RivoTag") + look.name);
  // A reference into the bike itself, so what is stored through refs below is seen by the bike's
  // other components.
  BikeReferences& refs = bike.bikeReferences;
  bike.bikeSettings.maxSpeed = look.maxSpeed;
  refs.skidmarksPrefab = Templates::Find(kSkidmarks);
  Transform* model = refs.BikeModel.get();
  Transform* steering = refs.BikeSteering.get();
  // Without a model or a steering pivot there is nothing to seat the rider on or fix the grips to.
  // The caller gets null, with the name, top speed and skid marks already set.
  if (!model || !steering) return nullptr;

  // The rider sits on the seat; its hips follow the hip target.
  GameObject* rider = BuildHumanoid("Rider", model, LookOf(look));
  // The same point as hipIdleTarget and the start of hipTarget_rig, so the rider begins where the
  // rig will hold it. Change the three together. The seat is 0.86 + 0.38 = 1.24 above the ground.
  rider->transform().localPosition({0, 0.86f, -0.22f});
  Animator* animator = rider->GetComponent<Animator>();
  auto bone = [&](B b) { return animator->GetBoneTransform(b); };

  // Pose objects and rig targets (model space: the ground is 0.38 below).
  Transform* targetsRoot = Point("RiderTargets", model, {});
  // RiderTargets has no offset or turn of its own, so the numbers below are plain model space, and
  // a pose and a rig target with equal numbers coincide.
  auto* poses = targetsRoot->gameObject().AddComponent<BikerAnimationTargets>();
  auto pose = [&](const char* name, Vector3 at, Vector3 euler = {}) { return Handle<Transform>(Point(name, targetsRoot, at, euler)); };
  // Positive x pitches the hips forward: 4 degrees at idle, 18 at high speed, -4 in reverse. In
  // the air they rise 0.16 above the idle height, off the seat.
  poses->hipIdleTarget = pose("hipIdleTarget", {0, 0.86f, -0.22f}, {4, 0, 0});
  poses->hipNormalSpeedTarget = pose("hipNormalSpeedTarget", {0, 0.86f, -0.18f}, {10, 0, 0});
  poses->hipHighSpeedTarget = pose("hipHighSpeedTarget", {0, 0.84f, -0.3f}, {18, 0, 0});
  poses->hipInAirTarget = pose("hipInAirTarget", {0, 1.02f, -0.2f}, {14, 0, 0});
  poses->hipReverseTarget = pose("hipReverseTarget", {0, 0.88f, -0.28f}, {-4, 0, 0});
  // Spine poses carry only a rotation. The constraints that use them turn the bone without moving
  // it, so a position here would have no effect.
  poses->spineIdleTarget = pose("spineIdleTarget", {}, {16, 0, 0});
  poses->spineNormalSpeedTarget = pose("spineNormalSpeedTarget", {}, {30, 0, 0});
  poses->spineHighSpeedTarget = pose("spineHighSpeedTarget", {}, {52, 0, 0});
  poses->spineReverseTarget = pose("spineReverseTarget", {}, {6, 0, 0});
  // At idle the foot is out to the side at -0.3 + 0.38 = 0.08 above the ground; in motion it is
  // drawn in to 0.24 and up to 0.58. No angles are given, because the leg constraints ignore the
  // target's rotation.
  poses->leftlegIdleTarget = pose("leftlegIdleTarget", {-0.42f, -0.3f, -0.05f});
  poses->rightlegIdleTarget = pose("rightlegIdleTarget", {0.42f, -0.3f, -0.05f});
  poses->leftlegInMotionTarget = pose("leftlegInMotionTarget", {-0.24f, 0.2f, -0.12f});
  poses->rightlegInMotionTarget = pose("rightlegInMotionTarget", {0.24f, 0.2f, -0.12f});
  poses->leftlegReverseTarget = pose("leftlegReverseTarget", {-0.42f, -0.32f, 0.1f});
  poses->rightlegReverseTarget = pose("rightlegReverseTarget", {0.42f, -0.32f, 0.1f});
  // Grips ride on the handlebars, so the hands turn with them.
  auto grip = [&](const char* name, Vector3 at, Vector3 euler) { return Handle<Transform>(Point(name, steering, at, euler)); };
  // These are in the steering pivot's space, unlike the hand targets under RiderTargets: the same
  // left hand is {-0.36, 0.02, 0} here and about {-0.36, 0.97, 0.55} there. Local values therefore
  // cannot be copied from one to the other.
  poses->leftHandTarget = grip("leftHandTarget", {-0.36f, 0.02f, 0}, {0, 0, -90});
  poses->rightHandTarget = grip("rightHandTarget", {0.36f, 0.02f, 0}, {0, 0, 90});
  poses->leftHandReverseTarget = grip("leftHandReverseTarget", {-0.3f, 0.02f, -0.05f}, {0, 0, -90});
  poses->rightHandReverseTarget = grip("rightHandReverseTarget", {0.3f, 0.02f, -0.05f}, {0, 0, 90});

  auto* ctl = root.AddComponent<BikerAnimationController>();
  ctl->bikeController = Handle<RivoBikeController>(&bike);
  ctl->targets = Handle<BikerAnimationTargets>(poses);
  auto target = [&](const char* name, Vector3 at) { return Handle<Transform>(Point(name, targetsRoot, at)); };
  // The _rig points are what the constraints follow; no constraint reads a pose object directly.
  // Hips and legs start at their idle poses.
  ctl->hipTarget_rig = target("hipTarget_rig", {0, 0.86f, -0.22f});
  ctl->spineRootTarget_rig = target("spineRootTarget_rig", {});
  ctl->spineTipTarget_rig = target("spineTipTarget_rig", {});
  ctl->leftLegTarget_rig = target("leftLegTarget_rig", {-0.42f, -0.3f, -0.05f});
  ctl->rightLegTarget_rig = target("rightLegTarget_rig", {0.42f, -0.3f, -0.05f});
  // The hints set which way the knees bend: 0.6 ahead of the model's origin, they keep the knees
  // pointing forward.
  ctl->leftLegHint_rig = target("leftLegHint_rig", {-0.3f, 0.55f, 0.6f});
  ctl->rightLegHint_rig = target("rightLegHint_rig", {0.3f, 0.55f, 0.6f});
  ctl->leftHandTarget_rig = target("leftHandTarget_rig", {-0.36f, 0.97f, 0.55f});
  ctl->rightHandTarget_rig = target("rightHandTarget_rig", {0.36f, 0.97f, 0.55f});
  ctl->headLookAtTarget_rig = target("headLookAtTarget_rig", {0, 1.5f, 6});
  // Wider than the grips and about 0.5 behind them, so the elbows bend outwards and back, not in
  // towards the tank.
  Handle<Transform> leftElbow(Point("leftHandHint", targetsRoot, {-0.55f, 1.05f, 0.05f}));
  Handle<Transform> rightElbow(Point("rightHandHint", targetsRoot, {0.55f, 1.05f, 0.05f}));

  // The rig, in evaluation order: hips, spine, legs, hands, head.
  auto* rigs = rider->AddComponent<RigBuilder>();
  auto* rig = GameObject::Create("RiderRig", &rider->transform())->AddComponent<Rig>();
  rigs->layers.push_back(Handle<Rig>(rig));
  GameObject& rigObject = rig->gameObject();
  auto* refsRig = root.AddComponent<BikerRigReferences>();

  // With a single source at weight 1 the hips take the target's pose whole. They come first
  // because the spine, legs, arms and head all hang from them.
  auto* hip = rigObject.AddComponent<MultiParentConstraint>();
  hip->constrainedObject = Handle<Transform>(bone(B::Hips));
  hip->sourceObjects = {{ctl->hipTarget_rig, 1}};
  rig->Add(hip);
  auto* spineRoot = rigObject.AddComponent<MultiRotationConstraint>();
  spineRoot->constrainedObject = Handle<Transform>(bone(B::Spine));
  spineRoot->sourceObjects = {{ctl->spineRootTarget_rig, 1}};
  rig->Add(spineRoot);
  auto* spineTip = rigObject.AddComponent<MultiRotationConstraint>();
  spineTip->constrainedObject = Handle<Transform>(bone(B::Chest));
  spineTip->sourceObjects = {{ctl->spineTipTarget_rig, 1}};
  rig->Add(spineTip);
  // Adds one two-bone limb to the rig in call order. The arms must follow the spine: turning the
  // chest afterwards would carry the hands off the grips. A rotationWeight of 0 leaves the foot's
  // own angle alone, while 0.6 turns the hand most of the way to the grip.
  auto limb = [&](B upper, B lower, B end, Handle<Transform> goal, Handle<Transform> hint, float rotationWeight) {
    auto* ik = rigObject.AddComponent<TwoBoneIKConstraint>();
    ik->root = Handle<Transform>(bone(upper));
    ik->mid = Handle<Transform>(bone(lower));
    ik->tip = Handle<Transform>(bone(end));
    ik->target = goal;
    ik->hint = hint;
    ik->targetRotationWeight = rotationWeight;
    rig->Add(ik);
    return ik;
  };
  auto* rightLeg = limb(B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, ctl->rightLegTarget_rig, ctl->rightLegHint_rig, 0);
  auto* leftLeg = limb(B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, ctl->leftLegTarget_rig, ctl->leftLegHint_rig, 0);
  auto* rightHand = limb(B::RightUpperArm, B::RightLowerArm, B::RightHand, ctl->rightHandTarget_rig, rightElbow, 0.6f);
  auto* leftHand = limb(B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, ctl->leftHandTarget_rig, leftElbow, 0.6f);
  auto* head = rigObject.AddComponent<MultiAimConstraint>();
  head->constrainedObject = Handle<Transform>(bone(B::Head));
  head->sourceObjects = {{ctl->headLookAtTarget_rig, 1}};
  // The head turns at most 40 degrees towards its target, and the weight of 0.7 lets some of the
  // body's own pose show through.
  head->minLimit = -40;
  head->maxLimit = 40;
  head->weight = 0.7f;
  rig->Add(head);

  // A second set of handles to the same constraints and targets the controller uses. Anything
  // rewired above must be changed here too, or the two will point at different objects.
  refsRig->hipRig = Handle<MultiParentConstraint>(hip);
  refsRig->spineRootRig = Handle<MultiRotationConstraint>(spineRoot);
  refsRig->spineTipRig = Handle<MultiRotationConstraint>(spineTip);
  refsRig->RightLegRig = Handle<TwoBoneIKConstraint>(rightLeg);
  refsRig->LeftLegRig = Handle<TwoBoneIKConstraint>(leftLeg);
  refsRig->RightHandRig = Handle<TwoBoneIKConstraint>(rightHand);
  refsRig->LeftHandRig = Handle<TwoBoneIKConstraint>(leftHand);
  refsRig->headRig = Handle<MultiAimConstraint>(head);
  refsRig->hipTarget = ctl->hipTarget_rig;
  refsRig->spineRootTarget = ctl->spineRootTarget_rig;
  refsRig->spineTipTarget = ctl->spineTipTarget_rig;
  refsRig->rightLegTarget = ctl->rightLegTarget_rig;
  refsRig->rightLegHint = ctl->rightLegHint_rig;
  refsRig->leftLegTarget = ctl->leftLegTarget_rig;
  refsRig->leftLegHint = ctl->leftLegHint_rig;
  refsRig->rightHandTarget = ctl->rightHandTarget_rig;
  refsRig->rightHandHint = rightElbow;
  refsRig->leftHandTarget = ctl->leftHandTarget_rig;
  refsRig->leftHandHint = leftElbow;
  refsRig->headLookAtTarget = ctl->headLookAtTarget_rig;
  refs.BikerAnimationTargets = Handle<BikerAnimationTargets>(poses);

  // Nitro flames out of the exhaust, shown only while the nitro is held.
  NitroFlame(model, "NitroFlameLeft", {-0.15f, 0.55f, -0.9f});
  NitroFlame(model, "NitroFlameRight", {0.15f, 0.55f, -0.9f});

  // Stars and water.
  auto* triggers = root.AddComponent<FreeRoamingTriggerScript>();
  triggers->StarPickupEffect = Templates::Find(kStarPickup);

  // The camera rig: four views (chase, close, high, beside the rider); the rig
  // leaves the bike when it wakes.
  auto* rigRoot = GameObject::Create("CameraController", &root.transform());
  auto* cams = rigRoot->AddComponent<CameraController>();
  cams->bikeController = Handle<RivoBikeController>(&bike);
  cams->switchCameraKey = KeyCode::C;
  struct View {
    const char* name;
    Vector3 offset;
    float damping;
  };
  // The order of the rows is the order of the cameras list, with the chase view first. Offsets are
  // from the followed Rotator: behind is -z, and SideCam stands 3.2 to the right.
  const View views[] = {{"ChaseCam", {0, 2.0f, -5.0f}, 0.1f}, {"CloseCam", {0, 1.6f, -3.2f}, 0.05f}, {"HighCam", {0, 7.0f, -10.0f}, 0.25f},
                        {"SideCam", {3.2f, 1.4f, 0.3f}, 0.05f}};
  for (const View& v : views) {
    auto* g = GameObject::Create(v.name, &rigRoot->transform());
    auto* vc = g->AddComponent<VirtualCamera>();
    vc->Follow = refs.Rotator;
    vc->LookAt = refs.Rotator;
    vc->followOffset = v.offset;
    vc->followDamping = v.damping;
    // Aims 1.1 above the followed point, so the view centres on the rider and not on the foot of
    // the bike.
    vc->lookAtOffset = {0, 1.1f, 0};
    g->AddComponent<VirtualCameraNoise>();
    cams->cameras.push_back(Handle<VirtualCamera>(vc));
  }
  refs.cameraController = Handle<CameraController>(cams);

  // The crash switch.
  auto* crash = root.AddComponent<RagdollActivator>();
  crash->bikeController = Handle<RivoBikeController>(&bike);
  crash->cameraController = Handle<CameraController>(cams);
  // Picks the fallen bike by the same model number the live bike wears, so the swap at a crash
  // does not change its look. The model must be one that RegisterTemplates covered.
  crash->dummyBikePrefab = Templates::Find(DummyBikeTemplate(look.model));
  crash->characterRagdollPrefab = Templates::Find(kRiderRagdoll);
  crash->characterAnimator = Handle<Animator>(animator);
  refs.ragdollActivator = Handle<RagdollActivator>(crash);
  return cams;
}

}  // namespace freeride
