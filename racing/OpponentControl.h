// OpponentControl: the AI rider. It follows the racer's look-ahead target,
// slows for sharp bends and while spinning, wanders sideways along smooth
// noise, senses other racers with seven rays, overtakes, brakes inside brake
// zones, uses nitro at nitro triggers by chance, reverses when stuck and is
// put back on the route after a long stall.
#pragma once

#include "platform/Behaviour.h"
#include "racing/RaceTypes.h"

class Statistics;
class Motorbike_Controller;

class OpponentControl : public kick::Behaviour {
 public:
  enum class AiState { FollowingPath = 0, Overtaking = 1 };

  AiDifficulty difficulty = AiDifficulty::Meduim;
  AiState aiState = AiState::FollowingPath;
  kick::Handle<Statistics> stats;
  kick::Handle<Motorbike_Controller> bike_controller;
  float accelerationSensitivity = 1;
  float accelerationWander = 0.1f;
  float accelerationFluctationRate = 0.5f;
  float brakeSensitivity = 1;
  float steerSensitivity = 0.01f;
  float avoidanceSensitivity = 0.1f;
  float maxWanderDistance = 3;
  float wanderRate = 0.1f;
  float cautionSpeed = 0.3f;
  float overtakeStrength = 1.5f;
  float nitroProbability = 0.5f;
  float cautionAngle = 45;
  float cautionAmount = 30;
  float maxOvertakeTime = 5;
  bool randomBehaviour = true;
  float forwardDistance = 18;
  float forwardLateralDistance = 1.5f;
  float sidewayDistance = 2.5f;
  float angleDistance = 8;
  float sensorHeight = 0;
  float respawnTime = 10;
  // A drift-race rider pulls the hand brake above driftSpeed (the speed
  // unit) when its target lies more than driftAngle degrees off the nose,
  // and steers into the slide harder than it rides.
  float driftSpeed = 35;
  float driftAngle = 1.5f;
  float driftSteer = 0.1f;  // steer per degree off the nose while drifting
  float driftHold = 1.2f;
  // What sets the difficulties apart besides the throttle: the share of the
  // bike's top speed held on the straights, how far ahead of a bend the
  // rider starts to slow (the look-ahead of its progress tracker, units),
  // and how long its steering takes to follow its eyes (seconds).
  float speedShare = 1;
  float brakeLookAhead = 20;
  float reactionTime = 0;
  kick::Handle<kick::Transform> target;
  kick::Handle<kick::Transform> overtakeTarget;
  kick::Vector3 offsetTargetPos;
  kick::Vector3 steerVector;
  float newSteer = 0;
  float avoidanceSteer = 0;
  float avoidOffset = 0;
  float randomValue = 0;
  float requiredSpeed = 0;
  float aproachingAngle = 0;
  float spinningAngle = 0;
  float cautionRequired = 0;
  float throttleSensitvity = 0;
  float throttle = 0;
  float targetAngle = 0;
  float stuckTimer = 0;
  float reverseTimer = 0;
  float topSpeed = 0;
  float currentSpeed = 0;
  float brakeSpeed = 50;
  float overtakeCounter = 0;
  bool overtakeNow = false;
  bool reverse = false;
  bool somethingFront = false, somethingLeft = false, somethingRight = false;
  bool brakezone = false;

  // Counted for the campaign figures: overtakes begun.
  int overtakesStarted = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const kick::Collision& collision) override;
  void OnTriggerEnter(kick::Collider& other) override;
  void OnTriggerStay(kick::Collider& other) override;
  void OnTriggerExit(kick::Collider& other) override;

  void SetDifficulty(AiDifficulty value);
  void RespawnRacer();
  std::string Describe() const override;

 private:
  void SensorSweep();
  void StallCheck();
  kick::Routine Overtake();
  kick::Routine Reverse();
  kick::Routine NitroBurst();
  void EndOvertake();
  bool IsRacer(kick::Collider* hit) const;
  bool reversingRunning_ = false;
  float steer_ = 0;       // the steer the rider has reacted to so far
  float clock_ = 0;       // the race's clock (or the rider's own without a race)
  float sinceStart_ = 0;  // game seconds since the rider started
  bool driftRider_ = false;
  float driftTimer_ = 0;
};
