// The free-ride arcade bike as a template: the transform chain the controller
// drives, its body, sounds, tyre smoke and keyboard input.
//
//   RivoTag<name>      Rigidbody (rotation frozen: the heading lives in Rotator),
//   |                  upright CapsuleCollider clear of the wheel rays,
//   |                  RivoBikeController, BikeInputProvider, sounds
//   Rotator            heading and ground alignment
//     WheelieTransform pivot at the rear wheel, pitched for wheelies
//       RearWheelParent / FrontWheelParent   wheel mounts (ray origins) and wheels
//       LeanTransform  rolls the visible bike: its model (content/models/) with
//                      the wheels' looks following the wheels, and the steering
#include <algorithm>
#include <cmath>
#include <vector>

#include "bike/BikeInputProvider.h"
#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "content/BikeModel.h"
#include "content/EffectPresets.h"
#include "platform/Curve.h"
#include "platform/Mathf.h"
#include "platform/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace kick;

namespace {

constexpr float kWheelbase = 1.4f;

Transform* Child(const char* name, Transform* parent, Vector3 local = {}) {
  auto* g = GameObject::Create(name, parent);
  g->transform().localPosition(local);
  return &g->transform();
}

// --- how the bike rides -----------------------------------------------------
//
// A bike turns on the circle wheelbase / tan(steer angle), so at speed v it
// pulls v^2 tan(angle) / wheelbase sideways. The steering curve gives, at
// every speed, the angle whose circle pulls kTurnPull: a tight turn when
// slow, a wide sweep when fast. Below 0.01 rad the bike does not turn at all,
// so the curve never goes under that; where even that angle would pull more
// than the tyres hold (about 50 m/s and up), the grip gives first and a held
// turn slides the bike wide, scrubbing speed, instead of pulling it round.
constexpr float kTurnPull = 1.5f * 9.81f;  // what a held full turn pulls, m/s^2
constexpr float kGripLimit = 1.7f * 9.81f;  // the most the tyres hold sideways, m/s^2
constexpr float kLeastTurn = 0.0105f;       // rad, just above the bike's dead zone

// Samples f on [0, 1] at `at` with its slopes as tangents, so that the
// curve follows f between the keys.
AnimationCurve Sampled(const std::vector<float>& at, float (*f)(float)) {
  std::vector<Keyframe> keys;
  for (float x : at) {
    const float h = 1e-4f;
    float slope = (f(std::min(1.0f, x + h)) - f(std::max(0.0f, x - h))) / (std::min(1.0f, x + h) - std::max(0.0f, x - h));
    keys.emplace_back(x, f(x), slope, slope);
  }
  return AnimationCurve(std::move(keys));
}

constexpr float kMaxSpeed = 80;
constexpr float kMaxTurnAngle = 20;

// Steering angle share at forward speed x * kMaxSpeed.
float SteeringShare(float x) {
  float v = std::max(x * kMaxSpeed, 0.1f);
  float angle = std::atan(kTurnPull * kWheelbase / (v * v));
  angle = std::clamp(angle, kLeastTurn, kMaxTurnAngle * Mathf::Deg2Rad);
  return angle * Mathf::Rad2Deg / kMaxTurnAngle;
}

// Grip share at sideways speed x * kMaxSpeed: the controller removes
// frictionCoefficient * share of the sideways speed each physics step, which
// here never comes to more than kGripLimit.
float GripShare(float x) {
  const float perStep = 0.5f / 0.02f;  // frictionCoefficient / physics step
  float s = std::max(x * kMaxSpeed, 1e-3f);
  return std::min(1.0f, kGripLimit / (perStep * s));
}

void TuneHandling(RivoBikeController& bike) {
  BikeSettings& s = bike.bikeSettings;
  s.maxSpeed = kMaxSpeed;
  s.acceleration = 12;
  s.maxTurnAngle = kMaxTurnAngle;
  s.frictionCoefficient = 0.5f;
  // Throttle, brake and steer at rest: a donut round the front wheel, a turn
  // in about five seconds (the spin must keep the bike under 1 m/s).
  s.burnoutRotationSpeed = 60;
  s.burnoutSmoothness = 2;
  BikeCurves& c = bike.bikeCurves;
  // Speeds 0, 8, 10, 13, 17, 22, 28, 36, 44, 52, 64 and 80 m/s.
  c.SteeringCurve = Sampled({0, 0.1f, 0.125f, 0.1625f, 0.2125f, 0.275f, 0.35f, 0.45f, 0.55f, 0.65f, 0.8f, 1}, SteeringShare);
  // Sideways speeds from 0.7 to 80 m/s, spaced by ratios.
  c.FrictionCurve = Sampled({0, 0.0088f, 0.0125f, 0.018f, 0.026f, 0.037f, 0.053f, 0.075f, 0.11f, 0.16f, 0.23f, 0.33f,
                             0.48f, 0.7f, 1},
                            GripShare);
  // A shift every 12-15 m/s on the way to top speed; the fifth comes at 68.
  // (The first entry only guards the second: the bike starts in gear 1.)
  bike.gearSpeeds = {12, 24, 38, 53, 68};
}

AudioSource* Sound(GameObject* root, const char* name, const char* clip, bool loop, float volume) {
  auto* g = GameObject::Create(name, &root->transform());
  auto* s = g->AddComponent<AudioSource>();
  s->clip = AudioClip::Load(clip);
  s->loop = loop;
  s->playOnAwake = loop;
  s->volume = volume;
  s->spatialBlend = 0;
  return s;
}

GameObject* BuildTireSmoke() {
  auto* g = GameObject::Create("TireSmoke");
  g->AddComponent<ParticleSystem>()->Apply(content::kTireSmoke);
  return g;
}

GameObject* BuildBike() {
  auto* root = GameObject::Create(RivoBikeTemplateName());
  root->tag("Player");
  root->layer(LayerMask::NameToLayer("Bike"));
  Transform* r = &root->transform();

  auto* rb = root->AddComponent<Rigidbody>();
  rb->mass(200);
  rb->drag(0);
  rb->angularDrag(0.05f);
  rb->constraints(RigidbodyConstraints::FreezeRotation);
  rb->collisionDetectionMode(CollisionDetectionMode::Continuous);
  // Upright, so the body is the same whichever way the bike heads; between
  // the wheels, so no wheel ray starts inside it; above the ground at rest.
  auto* capsule = root->AddComponent<CapsuleCollider>(0.35f, 1.0f, 1, Vector3{0, 0.9f, 0});
  capsule->sharedMaterial(PhysicsMaterial::Create("BikeBody", 0.3f));

  Transform* rotator = Child("Rotator", r);
  Transform* wheelie = Child("WheelieTransform", rotator, {0, 0, -kWheelbase * 0.5f});
  Transform* rearMount = Child("RearWheelParent", wheelie);
  Transform* rearWheel = Child("RearWheel", rearMount);
  // The fork is raked by the front wheel angle: its ray runs down the fork,
  // r / cos(angle) long below the wheel centre, so both wheels sit r above flat ground.
  Transform* frontMount = Child("FrontWheelParent", wheelie, {0, 0, kWheelbase});
  frontMount->localRotation(Quaternion::Euler(-BikeGeometry{}.FrontWheelAngle, 0, 0));
  Transform* frontWheel = Child("FrontWheel", frontMount);
  // The lean pivot sits on the ground under the middle of the bike.
  Transform* lean = Child("LeanTransform", wheelie, {0, -0.38f, kWheelbase * 0.5f});
  Transform* model = Child("BikeModel", lean, {0, 0.38f, 0});
  // The steering head's place and rake come with the model (DressBike below).
  Transform* steeringParent = Child("BikeSteeringParent", model, {0, 0.95f, 0.45f});
  Transform* steering = Child("BikeSteering", steeringParent);

  // The input provider comes first so that its frame update reaches the
  // controller before the controller's own, without a frame of lag.
  auto* input = root->AddComponent<BikeInputProvider>();
  auto* bike = root->AddComponent<RivoBikeController>();
  BikeReferences& refs = bike->bikeReferences;
  refs.Rotator = rotator;
  refs.WheelieTransform = wheelie;
  refs.LeanTransform = lean;
  refs.FrontWheelParent = frontMount;
  refs.RearWheelParent = rearMount;
  refs.FrontWheel = frontWheel;
  refs.RearWheel = rearWheel;
  refs.BikeSteering = steering;
  refs.BikeSteeringParent = steeringParent;
  refs.BikeModel = model;
  refs.BikeRb = rb;
  refs.collider = capsule;
  refs.tireSmokePrefab = Templates::Find("RivoTireSmoke");

  bike->bikeAudio.engineSound = Sound(root, "EngineSound", "Engine", true, 0.5f);
  bike->bikeAudio.gearShiftSound = Sound(root, "GearShiftSound", "GearShift", false, 1);
  auto* skid = Sound(root, "SkidSound", "Skid", true, 0);
  skid->mute = true;
  bike->bikeAudio.SkidSound = skid;

  // The wheels ride the ground, the scenery and obstacles; never a bike, a
  // rider's ragdoll or a trigger volume.
  bike->bikeSettings.drivableLayerMask = LayerMask::GetMask({"Default", "Ground", "Obstacle"});

  TuneHandling(*bike);

  input->rivoBikeController = bike;
  input->setDefaultInput();
  DressBike(root, 0);  // sets BodyMesh and SteeringMeshes
  return root;
}

}  // namespace

std::string RivoBikeTemplateName() { return std::string("RivoTag") + kRivoBikeName; }

void RegisterRivoBikeTemplates() {
  Templates::Register("RivoTireSmoke", BuildTireSmoke);
  Templates::Register(RivoBikeTemplateName(), BuildBike);
}

GameObject* testground::SpawnRivoBike(Vector3 position, float yawDegrees) {
  return Instantiate(Templates::Find(RivoBikeTemplateName()), position, Quaternion::Euler(0, yawDegrees, 0));
}
