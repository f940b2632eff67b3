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
#include <cmath>

#include "bike/BikeInputProvider.h"
#include "bike/RivoBikeController.h"
#include "content/BikeContent.h"
#include "content/BikeModel.h"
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
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startLifetime = 1.2f;
  ps->startSpeed = 1.5f;
  ps->startSize = 0.6f;
  ps->endSize = 3;
  ps->emissionRate = 40;
  ps->shapeAngle = 40;
  ps->startColor = Color{0.85f, 0.85f, 0.85f, 0.6f};
  ps->gravityModifier = -0.05f;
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
