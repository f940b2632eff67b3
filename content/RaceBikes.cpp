// The race bikes as templates: the player's four under "PlayerVehicles/"
// and the AI riders' four, each with its own tuning and paint.
//
//   <name>              Rigidbody, Motorbike_Controller, Statistics,
//   |                   ProgressTracker, PlayerControl or OpponentControl
//   Body                the box the bike collides with (a child, so a
//   |                   knock-out can move it to "IgnoreCollision")
//   FrontWheelCollider  WheelCollider + Wheels, and RearWheelCollider
//   FrontWheel, RearWheel   the visible wheels the controller places
//   Chassis             the visible bike that leans; Handlebars, BrakeLights, Nitro
#include "content/RaceContent.h"

#include "content/EffectPresets.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Templates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "racing/ChildCameraPosition.h"
#include "racing/IKRacer.h"
#include "racing/Motorbike_Controller.h"
#include "racing/OpponentControl.h"
#include "racing/PlayerControl.h"
#include "racing/ProgressTracker.h"
#include "racing/Statistics.h"
#include "racing/WaypointArrow.h"
#include "racing/Wheels.h"

using namespace kick;

namespace {

const Color kTyre{0.07f, 0.07f, 0.07f, 1};
const Color kSeat{0.12f, 0.12f, 0.12f, 1};
const Color kChrome{0.72f, 0.72f, 0.76f, 1};

Transform* Child(const char* name, Transform* parent, Vector3 local = {}) {
  auto* g = GameObject::Create(name, parent);
  g->transform().localPosition(local);
  return &g->transform();
}

// The size is set as the transform's scale, which children inherit. Parts that must turn or carry
// others therefore stay unscaled and get their shape on a child, such as Bar under Handlebars and
// Tyre under each wheel.
void Look(Transform* t, PrimitiveType shape, Vector3 scale, Color color) {
  t->localScale(scale);
  t->gameObject().AddComponent<MeshRenderer>(shape, color);
}

// A person in riding kit on the seat: the humanoid the free-ride bikes carry,
// in the bike's colours, posed once as a racer sits (thighs along the tank,
// boots on the pegs, leaning to the bars); the seat object still moves it.
void SeatedRider(Transform* rider, const RaceBikeSpec& spec) {
  HumanoidLook look;
  look.jacket = spec.trim;
  look.helmet = spec.paint;
  GameObject* body = BuildHumanoid("RiderBody", rider, look);
  body->transform().localPosition({0, -0.25f, -0.2f});
  Animator* a = body->GetComponent<Animator>();
  auto pose = [a](HumanBodyBones bone, Vector3 euler) {
    if (Transform* t = a->GetBoneTransform(bone)) t->localEulerAngles(euler);
  };
  using B = HumanBodyBones;
  // Each angle is relative to the parent bone, so the pitch adds up down the leg: -80 at the thigh
  // and +100 at the knee leave the shin at 20, and -20 at the foot brings it back to 0. Left and
  // right differ only in the sign of the sideways angle.
  pose(B::LeftUpperLeg, {-80, 0, 6});
  pose(B::RightUpperLeg, {-80, 0, -6});
  pose(B::LeftLowerLeg, {100, 0, 0});
  pose(B::RightLowerLeg, {100, 0, 0});
  pose(B::LeftFoot, {-20, 0, 0});
  pose(B::RightFoot, {-20, 0, 0});
  pose(B::Spine, {30, 0, 0});
  pose(B::LeftUpperArm, {-87, 0, -12});
  pose(B::RightUpperArm, {-87, 0, 12});
  // Takes back 25 of the spine's 30 degrees, so that the rider looks ahead and not at the tank.
  pose(B::Head, {-25, 0, 0});
}

WheelCollider* Wheel(Transform* root, const char* name, Vector3 at, int layer) {
  Transform* t = Child(name, root, at);
  t->gameObject().layer(layer);
  auto* c = t->gameObject().AddComponent<WheelCollider>();
  c->radius(0.33f);
  c->suspensionDistance(0.25f);
  JointSpring s;
  s.targetPosition = 0.5f;
  c->suspensionSpring(s);
  t->gameObject().AddComponent<Wheels>();
  return c;
}

Transform* WheelLook(Transform* root, const char* name) {
  Transform* wheel = Child(name, root);
  Transform* tyre = Child("Tyre", wheel);
  // A cylinder stands upright, so it is laid on its side to put the axle across the bike. The turn
  // is on the child, which leaves the wheel's own transform free for the controller to place. Its
  // 0.66 across is twice the collider's radius of 0.33.
  tyre->localRotation(Quaternion::Euler(0, 0, 90));
  Look(tyre, PrimitiveType::Cylinder, {0.66f, 0.06f, 0.66f}, kTyre);
  return wheel;
}

// One builder serves both kinds of bike; player decides the tag, the layer, interpolation, the
// camera mounts, the component that drives it and the waypoint arrow. The parts are made first
// because the controller, added near the end, is handed pointers to them.
GameObject* BuildBike(const RaceBikeSpec& spec, bool player) {
  auto* root = GameObject::Create(spec.name);
  root->tag(player ? "Player" : "Opponent");
  int layer = LayerMask::NameToLayer(player ? "Player" : "AI");
  root->layer(layer);
  Transform* r = &root->transform();

  auto* body = root->AddComponent<Rigidbody>();
  body->mass(spec.mass);
  // Fast bikes must not pass through a barrier between two steps.
  body->collisionDetectionMode(CollisionDetectionMode::Continuous);
  if (player) body->interpolation = RigidbodyInterpolation::Interpolate;
  Transform* box = Child("Body", r);
  box->gameObject().layer(layer);
  // Size, then centre: the box spans heights 0.45 to 1.15 and so stays clear of the flat ground
  // the wheels ride on.
  auto* collider = box->gameObject().AddComponent<BoxCollider>(Vector3{0.5f, 0.7f, 1.8f}, Vector3{0, 0.8f, 0});
  collider->sharedMaterial(PhysicsMaterial::Create("BikeBody", 0.2f));

  int wheelLayer = LayerMask::NameToLayer("Wheel");
  WheelCollider* front = Wheel(r, "FrontWheelCollider", {0, 0.55f, 0.72f}, wheelLayer);
  WheelCollider* rear = Wheel(r, "RearWheelCollider", {0, 0.55f, -0.72f}, wheelLayer);
  // Hung on the root and not on the chassis, so the lean of the chassis does not carry the wheels
  // along.
  Transform* frontLook = WheelLook(r, "FrontWheel");
  Transform* rearLook = WheelLook(r, "RearWheel");

  Transform* chassis = Child("Chassis", r, {0, 0, 0});
  Transform* frame = Child("Frame", chassis, {0, 0.75f, 0});
  Look(frame, PrimitiveType::Box, {0.32f, 0.35f, 1.2f}, spec.paint);
  Transform* tank = Child("Tank", chassis, {0, 1.0f, 0.2f});
  Look(tank, PrimitiveType::Box, {0.42f, 0.22f, 0.55f}, spec.paint);
  Transform* fairing = Child("Fairing", chassis, {0, 0.95f, 0.62f});
  Look(fairing, PrimitiveType::Box, {0.45f, 0.4f, 0.25f}, spec.trim);
  Transform* seat = Child("Seat", chassis, {0, 1.02f, -0.35f});
  Look(seat, PrimitiveType::Box, {0.3f, 0.08f, 0.55f}, kSeat);
  Transform* bars = Child("Handlebars", chassis, {0, 1.15f, 0.5f});
  Transform* barMesh = Child("Bar", bars);
  Look(barMesh, PrimitiveType::Box, {0.7f, 0.05f, 0.05f}, kChrome);
  Transform* rider = Child("Rider", chassis, {0, 1.35f, -0.15f});
  SeatedRider(rider, spec);
  // Seated on the bike, looking where the bars point.
  auto* seated = rider->gameObject().AddComponent<IKRacer>();
  seated->seatPosition = rider->localPosition();
  Transform* look = Child("DriverLookTarget", chassis, {0, 1.6f, 3});
  seated->driverLookTarget = look;
  Transform* lights = Child("BrakeLights", chassis, {0, 0.95f, -0.9f});
  Look(lights, PrimitiveType::Box, {0.2f, 0.08f, 0.04f}, Color{1, 0.1f, 0.1f, 1});
  Transform* nitro = Child("Nitro", chassis, {0, 0.6f, -0.95f});
  // The preset has playOnAwake off, so the flame waits until it is played.
  Child("Flame", nitro)->gameObject().AddComponent<ParticleSystem>()->Apply(content::kRaceNitroFlame);

  // Camera mounts for the race camera: above and behind the bike, and the
  // rider's eyes (inside the leaning chassis).
  if (player) {
    // On the root, so this view does not lean with the chassis. Pitched down 14 degrees from 2.1
    // up and 3.2 back, its line of sight passes about 1.3 above the bike's origin (3.2 * tan 14 is
    // about 0.8).
    Transform* fixedMount = Child("FixedCameraMount", r, {0, 2.1f, -3.2f});
    fixedMount->localRotation(Quaternion::Euler(14, 0, 0));
    fixedMount->gameObject().AddComponent<ChildCameraPosition>()->mode = CameraMode::Fixed;
    Transform* eyes = Child("FirstPersonCameraMount", chassis, {0, 1.72f, 0.3f});
    eyes->gameObject().AddComponent<ChildCameraPosition>()->mode = CameraMode::FirstPerson;
  }

  // The rider's brain updates before the bike reads its inputs.
  if (player) root->AddComponent<PlayerControl>();
  else root->AddComponent<OpponentControl>()->difficulty = spec.aiDifficulty;
  auto* bike = root->AddComponent<Motorbike_Controller>();
  bike->frontWheelTransform = frontLook;
  bike->rearWheelTransform = rearLook;
  bike->frontWheelCollider = front;
  bike->rearWheelCollider = rear;
  bike->rigid = body;
  bike->centerOfMass = {0, 0.35f, 0};
  bike->engineTorque = spec.engineTorque;
  bike->topSpeed = spec.topSpeed;
  bike->boost = spec.boost;
  bike->maxSteerAngle = spec.maxSteerAngle;
  bike->traction = spec.traction;
  bike->corneringGrip = spec.corneringGrip;
  bike->steerResponse = spec.steerResponse;
  bike->chassis = &chassis->gameObject();
  bike->handlebars = &bars->gameObject();
  bike->brakelightGroup = &lights->gameObject();
  bike->nitroGroup = &nitro->gameObject();
  bike->enableNitro = true;
  bike->enableSlipstream = true;
  // The height of the Body box's centre, so a level ray at this height meets the box of another
  // bike on flat ground. The opponent's sensorHeight below has the same value.
  bike->slipstreamRayHeight = 0.8f;
  auto* stats = root->AddComponent<Statistics>();
  stats->racerDetails.vehicleName = spec.displayName;
  root->AddComponent<ProgressTracker>();
  if (player) root->AddComponent<WaypointArrow>();
  if (auto* ai = root->GetComponent<OpponentControl>()) ai->sensorHeight = 0.8f;
  return root;
}

}  // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. Rows
// are filled by position: a member added in the middle of RaceBikeSpec shifts the values after it.
// BuildBike reads the AiDifficulty for opponents only, so in these rows it has no effect there.
const std::vector<RaceBikeSpec>& PlayerBikeSpecs() {
  static const std::vector<RaceBikeSpec> specs = {
      {"Sportbike_1", "Falcon 600", 150, 1000, 2000, 30, 0.5f, 220, {0.85f, 0.12f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1}, AiDifficulty::Meduim, 2.6f, 5},
      {"Sportbike_2", "Hornet 750", 140, 1200, 2400, 34, 0.6f, 210, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, AiDifficulty::Meduim, 2.8f, 5.5f},
      {"Sportbike_3", "Vortex 1000", 165, 950, 2000, 28, 0.45f, 235, {0.1f, 0.3f, 0.85f, 1}, {0.9f, 0.9f, 0.9f, 1}, AiDifficulty::Meduim, 2.4f, 4.5f},
      {"Sportbike_4", "Mantis SM", 125, 1300, 2600, 38, 0.8f, 190, {0.2f, 0.75f, 0.25f, 1}, {0.95f, 0.95f, 0.95f, 1}, AiDifficulty::Meduim, 3.0f, 6},
  };
  return specs;
}

// The display names repeat those of the player's bikes; the first column tells the bikes apart.
const std::vector<RaceBikeSpec>& AiBikeSpecs() {
  static const std::vector<RaceBikeSpec> specs = {
      {"AIBike_1", "Falcon 600", 148, 1000, 2000, 30, 0.5f, 220, {0.6f, 0.1f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}, AiDifficulty::Meduim, 2.6f, 5},
      {"AIBike_2", "Hornet 750", 140, 1200, 2300, 34, 0.6f, 210, {0.95f, 0.45f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, AiDifficulty::Meduim, 2.8f, 5.5f},
      {"AIBike_3", "Vortex 1000", 158, 950, 2000, 28, 0.45f, 235, {0.1f, 0.65f, 0.7f, 1}, {0.9f, 0.9f, 0.9f, 1}, AiDifficulty::Meduim, 2.4f, 4.5f},
      {"AIBike_4", "Mantis SM", 130, 1300, 2500, 38, 0.8f, 190, {0.5f, 0.5f, 0.52f, 1}, {0.1f, 0.1f, 0.1f, 1}, AiDifficulty::Meduim, 3.0f, 6},
  };
  return specs;
}

void RegisterRaceBikeTemplates() {
  // Each builder captures its own copy of the spec, and the key's prefix keeps the two groups
  // apart.
  for (const RaceBikeSpec& s : PlayerBikeSpecs())
    Templates::Register("PlayerVehicles/" + s.name, [s] { return BuildBike(s, true); });
  for (const RaceBikeSpec& s : AiBikeSpecs()) Templates::Register("AIVehicles/" + s.name, [s] { return BuildBike(s, false); });
}

// Looks the bikes up under the keys registered above, so RegisterRaceBikeTemplates has to run
// first. The list keeps the order of AiBikeSpecs.
std::vector<Template> AiBikeTemplates() {
  std::vector<Template> out;
  for (const RaceBikeSpec& s : AiBikeSpecs()) out.push_back(Templates::Find("AIVehicles/" + s.name));
  return out;
}
