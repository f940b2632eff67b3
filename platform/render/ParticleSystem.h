// ParticleSystem: simple CPU particles drawn as camera-facing billboards
// (dust, sparks, nitro flames). Particles leave from a cone around the
// object's forward, live `startLifetime` seconds, fall with gravity and fade
// from startColor toward startColor * endColor (the default, white with alpha
// 0, fades them out). Simulated in scaled time, headless too, so `isPlaying`
// and the particle count read the same with or without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector.h"

namespace kick {

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color = Color::White();  // the colour now (lifetime fade applied)
  Color startColor = Color::White();
  uint32_t id = 0;  // the system's count at its birth: which particles thin out on a full screen stays fixed
};

// A system's tuning, as plain data: an effect's preset is one of these
// (written with designated initializers, the rest left at the defaults).
struct ParticleSettings {
  float duration = 5;  // one emission cycle, seconds
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life
  float endSize = 1;           // size multiplier at the end of a life
  float gravityModifier = 0;   // times 9.81 m/s^2 downward
  int maxParticles = 1000;
  float emissionRate = 10;  // particles per second while emitting
  float shapeAngle = 25;    // cone half angle, degrees
  float shapeRadius = 0.1f;
  bool localSpace = false;  // particles follow the object when true (drawn relative to it)
};

class ParticleSystem : public Behaviour, public ParticleSettings {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Takes every tuning value of a preset.
  void Apply(const ParticleSettings& preset) { static_cast<ParticleSettings&>(*this) = preset; }

  void Play();
  void Stop(bool clear = false);  // stops emitting; the rest live out their lives unless clear
  void Pause();
  void Clear();
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && !stopped_; }
  bool isStopped() const { return !playing_; }
  bool isPaused() const { return paused_; }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation (the frame update calls it with the frame time).
  void Simulate(float dt);

  static const std::vector<ParticleSystem*>& All();
  std::string Describe() const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float Random01();
  void Spawn();

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t seed_;
  uint32_t spawned_ = 0;
  bool playing_ = false;
  bool stopped_ = false;
  bool paused_ = false;
};

}  // namespace kick
