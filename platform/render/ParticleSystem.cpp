/*
 * Turns elapsed time into owed particles, spawns the whole ones, then ages, moves and fades the
 * live ones and drops the expired. Update feeds the frame time to Simulate, which emits through
 * Emit and Spawn. After a stop, playing_ holds until the last particle is gone; stopped_ ends
 * timed emission, and paused_ freezes Simulate. Constructor and destructor keep a process-wide
 * list of live systems.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Time.h"

namespace kick {

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}
uint32_t nextSeed = 0x9e3779b9u;
}  // namespace

// Each system steps the shared seed first, so effects made one after another draw different
// sequences.
ParticleSystem::ParticleSystem() : seed_(nextSeed += 0x6d2b79f5u) { Registry().push_back(this); }

ParticleSystem::~ParticleSystem() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  // Play on a system already emitting changes nothing; after Stop it begins a new cycle while
  // older particles live on.
  if (!playing_ || stopped_) {
    time_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
  stopped_ = false;
}

void ParticleSystem::Stop(bool clear) {
  stopped_ = true;
  paused_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random01() {
  // A private generator: effects must not shift the game's own random sequence.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // The low 24 bits over 2^24 give a value from 0 up to but not including 1.
  return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  float a = Random01() * 2 * Mathf::PI;
  // The square root spreads points evenly over the disc; a plain random radius would crowd them at
  // the centre.
  float r = std::sqrt(Random01());
  float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
  Vector3 local{std::cos(a) * r, std::sin(a) * r, 0};
  // The tilt grows with distance from the axis: none at the centre, the full shapeAngle at r = 1.
  Vector3 dir = Vector3{local.x * spread, local.y * spread, 1}.Normalized();
  Particle p;
  Vector3 offset = local * shapeRadius;
  p.position = localSpace ? offset : t.position() + t.rotation() * offset;
  p.velocity = (localSpace ? dir : t.rotation() * dir) * startSpeed;
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.startColor = startColor;
  p.color = startColor;
  p.id = ++spawned_;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  if (playing_ && !stopped_) {
    time_ += dt;
    emitDebt_ += emissionRate * dt;
    int n = static_cast<int>(emitDebt_);
    // The fraction carries over: at 10 per second and 0.016 s frames, the seventh frame reaches
    // 1.12, emits one and keeps 0.12.
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= duration) {
      // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02.
      if (loop)
        time_ = std::fmod(time_, std::max(duration, 1e-3f));
      else
        stopped_ = true;
    }
  }
  Vector3 g{0, -9.81f * gravityModifier, 0};
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float k = Mathf::Clamp01(p.age / p.lifetime);
    p.color = Color::Lerp(p.startColor, p.startColor * endColor, k);
    p.size = startSize * Mathf::Lerp(1, endSize, k);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (stopped_ && particles_.empty()) playing_ = false;
}

std::string ParticleSystem::Describe() const {
  return std::string("isPlaying=") + (isPlaying() ? "true" : "false") + " particles=" + std::to_string(particleCount());
}

}  // namespace kick
