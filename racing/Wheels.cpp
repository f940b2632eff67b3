/*
 * Looks up the physics material under the wheel in the SurfaceManager's table and turns it into
 * sound, particles and skid marks. Start collects the parts and spawns a stopped particle child
 * for each surface template. Update picks among those children by name and drives the effects each
 * frame, while FixedUpdate makes its own ground query and sets only offRoad. Without a
 * SurfaceManager or a wheel collider both return early.
 */
#include "racing/Wheels.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "racing/Skidmark.h"
#include "racing/SurfaceManager.h"

using namespace kick;

namespace {

// Cuts the suffix that a material's runtime copy carries, so "Grass (Instance)" matches a table
// entry named "Grass".
std::string WithoutInstance(std::string name) {
  const std::string suffix = " (Instance)";
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.erase(name.size() - suffix.size());
  return name;
}

}  // namespace

void Wheels::SetupWheelCollider(float mass, float spring, float damper) {
  if (!wheelCollider) wheelCollider = GetComponent<WheelCollider>();
  WheelCollider* c = wheelCollider.get();
  if (!c) return;
  // Changes a copy and writes it back, so the spring's other settings stay as they were.
  JointSpring s = c->suspensionSpring();
  s.spring = spring;
  s.damper = damper;
  c->suspensionSpring(s);
  c->mass(mass);
  c->wheelDampingRate(1);
}

void Wheels::Start() {
  surfaceManager = FindObjectOfType<SurfaceManager>();
  if (!surfaceManager) return;
  if (!wheelCollider) wheelCollider = GetComponent<WheelCollider>();
  skidmarks = FindObjectOfType<Skidmark>();
  if (!skidAudioSource) skidAudioSource = GetComponent<AudioSource>();
  if (AudioSource* a = skidAudioSource.get()) {
    a->spatialBlend = 1;
    a->loop = true;
  }
  auto addParticle = [&](const Template& t) {
    if (!t) return;
    GameObject* g = Instantiate(t, transform().position(), Quaternion::Identity(), &transform());
    if (!g) return;
    // Update finds the child by this exact name, so the two must change together.
    g->name(t->name + "(Clone)");
    for (auto* ps : g->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
    wheelParticleChildren.push_back(t->name);
  };
  for (auto& s : surfaceManager->terrainSurfaceTypes) addParticle(s.skidParticle);
  for (auto& s : surfaceManager->physicMaterialSurface) addParticle(s.skidParticle);
}

// Whether the wheel stands off the road is read on the fixed step: it decides
// when a racer outside the barriers is put back, the same at any frame rate.
void Wheels::FixedUpdate() {
  SurfaceManager* surfaces = surfaceManager.get();
  WheelCollider* c = wheelCollider.get();
  // Cleared first, so a wheel in the air or on a material outside the table does not count as off
  // the road.
  offRoad = false;
  if (!surfaces || !c) return;
  WheelHit hit;
  Collider* ground = c->GetGroundHit(hit) ? hit.collider() : nullptr;
  if (!ground || !ground->sharedMaterial()) return;
  const std::string material = WithoutInstance(ground->sharedMaterial()->name);
  for (auto& s : surfaces->physicMaterialSurface)
    if (s.physicMaterial && s.physicMaterial->name == material && s.surfaceType == SurfaceType::OffRoad) offRoad = true;
}

void Wheels::Update() {
  SurfaceManager* surfaces = surfaceManager.get();
  WheelCollider* c = wheelCollider.get();
  if (!surfaces || !c) return;
  AudioSource* audio = skidAudioSource.get();
  if (audio && audio->clip && !audio->isPlaying()) audio->Play();
  bool grounded = c->GetGroundHit(wheelHit);
  surfaceName.clear();
  Collider* ground = grounded ? wheelHit.collider() : nullptr;
  if (ground && ground->sharedMaterial()) {
    currentPhysicMaterial = WithoutInstance(ground->sharedMaterial()->name);
    for (auto& s : surfaces->physicMaterialSurface) {
      if (!s.physicMaterial || s.physicMaterial->name != currentPhysicMaterial) continue;
      surfaceName = s.surfaceName;
      if (audio && s.skidSound) audio->clip = s.skidSound;
      // Dropped before the search, so a surface without a child of its own does not go on emitting
      // the previous one's particles.
      particleToEmit = nullptr;
      if (Transform* p = transform().Find(s.skidParticle ? s.skidParticle->name + "(Clone)" : std::string()))
        particleToEmit = p->GetComponent<ParticleSystem>();
      if (!body_) body_ = c->attachedRigidbody();
      Rigidbody* body = body_.get();
      if (s.surfaceType == SurfaceType::OffRoad) {
        if (body && body->velocity().Magnitude() > 5) {
          shouldEmit = true;
          if (audio) audio->volume = 0.5f;
        }
      }
      useSkidmarks = s.allowSkidmark;
    }
  } else {
    currentPhysicMaterial.clear();
  }
  float dt = Time::deltaTime();
  if (!shouldEmit || !grounded) {
    // Forgets the last mark, so the next AddSkidMark call is not handed an index from before the
    // gap.
    lastSkid = -1;
    skidVolume_ = Mathf::Max(0.0f, skidVolume_ - dt);
  } else {
    if (ParticleSystem* p = particleToEmit.get()) p->Emit(1);
    if (Skidmark* marks = skidmarks.get()) {
      if (!body_) body_ = c->attachedRigidbody();
      Vector3 velocity = body_ ? body_->GetPointVelocity(wheelHit.point) : Vector3{};
      // Puts the mark about where the contact will be one physics step later: at 20 units a second
      // and a step of 0.02 s, 0.4 units ahead.
      lastSkid = useSkidmarks ? marks->AddSkidMark(wheelHit.point + velocity * Time::fixedDeltaTime(), wheelHit.normal, 0.5f, lastSkid) : -1;
    }
    // Capped only on its way to the audio: slips of 0.6 and 0.4 give 1.5, and as the fade takes
    // off 1 a second, the sound stays at full volume for the first half second after the wheel
    // leaves the ground.
    skidVolume_ = std::fabs(wheelHit.sidewaysSlip) + std::fabs(wheelHit.forwardSlip) + 0.5f;
  }
  if (audio) audio->volume = Mathf::Clamp01(skidVolume_);
}

std::string Wheels::Describe() const {
  return "surface=" + (surfaceName.empty() ? std::string("-") : surfaceName) + " shouldEmit=" + (shouldEmit ? "true" : "false");
}
