// Motorbike_Controller: the race bike. A rigid body on two raycast wheels,
// a rear-wheel motor, a front steering angle that shrinks with speed, brake
// force, reversing, a speed limiter, downforce, a visual chassis lean, a
// steering assist that turns the velocity with the bike, a slipstream push
// and nitro. Its rider's brain (PlayerControl or OpponentControl) writes the
// four inputs; the race makes it controllable at "GO!".
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioClip.h"

namespace kick {
class AudioSource;
class Rigidbody;
class WheelCollider;
class Collider;
class Renderer;
struct Collision;
}  // namespace kick

class Wheels;
class DriftPointController;
class Statistics;
class GhostVehicle;

enum class SpeedUnit { MPH = 0, KPH = 1 };

class Motorbike_Controller : public kick::Behaviour {
 public:
  SpeedUnit _speedUnit = SpeedUnit::MPH;
  kick::Handle<kick::Transform> frontWheelTransform, rearWheelTransform;
  std::vector<kick::Handle<kick::Transform>> wheeltransformList;
  kick::Handle<kick::WheelCollider> frontWheelCollider, rearWheelCollider;
  std::vector<kick::Handle<kick::WheelCollider>> wheelcolliderList;
  std::vector<kick::Handle<Wheels>> wheelsComponent;
  float forwardSlipLimit = 0.4f;
  float sidewaySlipLimit = 0.35f;
  float engineTorque = 1000;
  float brakeTorque = 1000;
  float maxSteerAngle = 30;
  float topSpeed = 150;
  float boost = 2000;
  float currentSpeed = 0;
  float currentSteerAngle = 0;
  float brakeForce = 8000;
  int numberOfGears = 6;
  int currentGear = 1;
  std::vector<float> gearSpeeds;
  kick::Handle<kick::Rigidbody> rigid;
  kick::Vector3 centerOfMass;
  float downforce = 100;
  float leanAmount = 60;
  float maxLeanAngle = 40;
  // The most the nose may dip or rise against the ground under a wheel
  // (degrees): a knock from another bike must not tip a bike over its front
  // wheel, where its suspension would throw it over the barrier.
  float maxGroundPitch = 10;
  float leanDamping = 2.5f;
  float steerHelper = 0.5f;
  float traction = 0.5f;
  // The bars never turn further than the tyres can hold at this speed: a held
  // full turn pulls at most corneringGrip g, and they swing to a new input at
  // steerResponse of full lock per second, so a tap is a nudge, not a swerve.
  float corneringGrip = 1.7f;
  float steerResponse = 5;
  // Barriers scrub speed by the angle they are met at; a hit whose speed into
  // the wall is hardHitSpeed (units per second) or more unsettles the bike.
  float wallScrub = 1.6f;
  float wallDrag = 4;
  float hardHitSpeed = 7;
  // The hand brake loosens the rear tyre to driftGrip of its grip and lets
  // the bars turn driftSteer times further (driftLock degrees at least), so
  // the rear steps out: a drift.
  float driftGrip = 0.6f;
  float driftSteer = 1.3f;
  float driftLock = 6;
  float unsettleTime = 0;
  float lean = 0;
  kick::Handle<kick::AudioSource> engineAudioSource, nitroAudioSource;
  kick::AudioClipPtr engineSound, nitroSound;
  std::vector<kick::AudioClipPtr> crashSounds;
  bool controllable = false;
  bool reversing = false;
  bool enableSlipstream = false;
  bool enableNitro = false;
  bool usingNitro = false;
  kick::Handle<kick::GameObject> chassis;
  kick::Handle<kick::GameObject> handlebars;
  kick::Handle<kick::GameObject> brakelightGroup;
  float speedLimit = 0;
  kick::Vector3 velocityDir;
  float currentRotation = 0;
  float topspeedCache = 0;
  float slipstreamRayHeight = 0;
  float slipstreamRayLength = 20;
  float slipstreamStrength = 2.5f;
  float nitroStrength = 5;
  float nitroRegenerationRate = 0.1f;
  float nitroDepletionRate = 0.25f;
  float nitroCapacity = 1;
  float nitroAddedSpeed = 30;
  float nitroTopSpeed = 0;
  kick::Handle<kick::GameObject> nitroGroup;
  float motorInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  float handbrakeInput = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const kick::Collision& collision) override;
  void OnCollisionStay(const kick::Collision& collision) override;

  void AnimatorValues(float SteerInput, float Speed);
  bool IsPlayerBike() const;

  // The speed unit's factor from units per second.
  float SpeedFactor() const { return _speedUnit == SpeedUnit::MPH ? 2.237f : 3.6f; }
  std::string Describe() const override;

 private:
  void Gears();
  void EngineSound();
  void WheelSpin();
  void DriftSlip();
  void WheelAlignment();
  void Ride();
  void SpeedLimiter();
  void Downforce();
  void ChassisLean();
  void KeepPitch();
  void Slipstream();
  void Nitro();
  void WallContact(const kick::Collision& collision, bool first);
  float steer_ = 0;  // the bars' steer, following steerInput at steerResponse
  kick::Handle<DriftPointController> drift_;
  kick::Handle<kick::Collider> bodyCollider_;
  std::vector<kick::Handle<kick::Renderer>> wheelLooks_;
  // Looked up once, not every step: the racer's Statistics on the bike's
  // root (again when the root changes or it is gone), and the ghost player
  // on the bike (again whenever a component was attached anywhere).
  kick::Handle<Statistics> racerStats_;
  const kick::Transform* racerRoot_ = nullptr;
  kick::Handle<GhostVehicle> ghost_;
  uint64_t ghostLookedAt_ = ~uint64_t(0);
  GhostVehicle* Ghost();
  static std::vector<kick::Handle<Motorbike_Controller>>& Live();

 public:
  // The collider of the bike's body (not a wheel, not a trigger).
  kick::Collider* BodyCollider();
  // Whether the bike's root carries a racer's Statistics (only racers make a
  // slipstream or are seen by the AI's sensors).
  bool IsRacer();
  // The enabled bikes in play, for the slipstream and the AI's sensors.
  static std::vector<Motorbike_Controller*> InPlay();
};
