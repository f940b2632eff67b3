#include "racing/OpponentControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Format.h"
#include "platform/Layers.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Ray.h"
#include "racing/Brakezone.h"
#include "racing/DriftPointController.h"
#include "racing/Motorbike_Controller.h"
#include "racing/ProgressTracker.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"

using namespace kick;

void OpponentControl::Awake() {
  stats = GetComponent<Statistics>();
  bike_controller = GetComponent<Motorbike_Controller>();
  // Used as the second noise coordinate, so riders with different values wander and vary their
  // throttle out of step with each other.
  randomValue = Random::Value() * 100;
}

void OpponentControl::Start() {
  SetDifficulty(difficulty);
  driftRider_ = GetComponent<DriftPointController>() != nullptr;
  if (randomBehaviour) {
    wanderRate = Random::Range(0.01f, 0.25f);
    accelerationFluctationRate = Random::Range(0.1f, 1.0f);
  }
  clock_ = 0;
  sinceStart_ = 0;
}

// The presets differ in all a rider does, not only in how hard it opens the
// throttle: an Easy rider wanders off the line, slows early and much for the
// bends, holds back on the straights, reacts late and seldom uses nitro; a
// Hard one holds its line, brakes late, carries speed through the bends and
// uses nearly every nitro trigger.
void OpponentControl::SetDifficulty(AiDifficulty value) {
  if (value == AiDifficulty::Custom) return;
  difficulty = value;
  struct Preset {
    float acceleration, wanderMin, wanderMax, nitroMin, nitroMax;
    float cautionSpeed, cautionAngle, maxWander, speedShare, brakeLookAhead, reactionTime;
  };
  static const Preset kEasy{0.5f, 0.5f, 0.75f, 0.0f, 0.25f, 0.27f, 42, 4, 0.95f, 24, 0.15f};
  // Medium rides by the defaults: the autopilot's own skill, which the
  // tracks' checkpoint times were measured with.
  static const Preset kMedium{0.8f, 0.1f, 0.25f, 0.25f, 0.75f, 0.3f, 45, 3, 1, 20, 0};
  static const Preset kHard{1, 0, 0, 0.75f, 1.0f, 0.42f, 60, 1, 1, 13, 0};
  const Preset& p = value == AiDifficulty::Easy ? kEasy : value == AiDifficulty::Hard ? kHard : kMedium;
  accelerationSensitivity = p.acceleration;
  brakeSensitivity = p.acceleration;
  accelerationWander = p.wanderMax > p.wanderMin ? Random::Range(p.wanderMin, p.wanderMax) : p.wanderMin;
  nitroProbability = Random::Range(p.nitroMin, p.nitroMax);
  cautionSpeed = p.cautionSpeed;
  cautionAngle = p.cautionAngle;
  maxWanderDistance = p.maxWander;
  speedShare = p.speedShare;
  brakeLookAhead = p.brakeLookAhead;
  reactionTime = p.reactionTime;
  if (auto* tracker = GetComponent<ProgressTracker>()) tracker->lookAheadForSpeedOffset = brakeLookAhead;
}

// Everything the rider decides runs on the fixed step: its noise, its sensor
// sweeps, its stall, reverse, overtake and nitro timers. A seed then gives
// one race at any frame rate.
void OpponentControl::FixedUpdate() {
  // The race's clock when there is one, so that a rider's noise and sweeps
  // do not depend on the frame it was switched on in.
  const float step = Time::fixedDeltaTime();
  RaceManager* race = RaceManager::instance.get();
  clock_ = race ? race->raceClock : clock_ + step;
  sinceStart_ += step;
  // The sensors sweep first after a second and then every tenth of one (on
  // every fifth step of the clock).
  const long tick = std::lround(clock_ / step);
  if (sinceStart_ + 1e-4f >= 1 && tick % std::max(1L, std::lround(0.1f / step)) == 0) SensorSweep();
  StallCheck();
  Statistics* s = stats.get();
  Motorbike_Controller* bike = bike_controller.get();
  if (!s || !bike) return;
  currentSpeed = bike->currentSpeed;
  topSpeed = (brakezone || s->knockedOut) ? brakeSpeed : bike->topSpeed * speedShare;
  target = s->target;
  Transform* t = target.get();
  if (!t) return;

  Vector3 forward = transform().forward();
  aproachingAngle = Vector3::Angle(t->forward(), forward);
  Rigidbody* body = bike->rigid.get();
  // A drift turns the bike on purpose: it is no reason for caution.
  spinningAngle = driftTimer_ > 0 ? 0 : (body ? body->angularVelocity().Magnitude() : 0) * cautionAmount;
  cautionRequired = cautionAngle == 0 ? 0 : Mathf::Clamp01(Mathf::Max(spinningAngle, aproachingAngle) / cautionAngle);
  requiredSpeed = Mathf::Lerp(topSpeed, topSpeed * cautionSpeed, cautionRequired);

  float time = clock_;
  float o = overtakeNow ? avoidOffset : maxWanderDistance * (Mathf::PerlinNoise(time * wanderRate, randomValue) * 2 - 1);
  offsetTargetPos = t->position() + t->right() * o;

  throttleSensitvity = requiredSpeed < currentSpeed ? brakeSensitivity : accelerationSensitivity;
  float m = Mathf::PerlinNoise(time * accelerationFluctationRate, randomValue);
  throttle = Mathf::Clamp((requiredSpeed - currentSpeed) * throttleSensitvity, -1, 1) *
             ((1 - accelerationWander) + m * accelerationWander);

  steerVector = transform().InverseTransformPoint(offsetTargetPos);
  targetAngle = std::atan2(steerVector.x, steerVector.z) * Mathf::Rad2Deg;
  newSteer = Mathf::Clamp(targetAngle * steerSensitivity, -1, 1);
  // The hands follow the eyes after the rider's reaction time.
  steer_ = reactionTime > 0 ? steer_ + (newSteer - steer_) * Mathf::Min(1.0f, Time::fixedDeltaTime() / reactionTime) : newSteer;
  newSteer = steer_;

  float motor, brake, steer;
  if (reverse) {
    motor = 0;
    brake = 1;
    steer = -newSteer;
  } else {
    motor = Mathf::Clamp(throttle, 0, 1);
    brake = Mathf::Clamp(-throttle, 0, 1);
    steer = newSteer;
  }
  steer += avoidanceSteer;
  bike->steerInput = steer + avoidanceSteer;
  bike->motorInput = motor;
  bike->brakeInput = brake;
  // In a drift race the rider throws the bike sideways into the bends with
  // the hand brake, where there is the speed for it.
  // A slide once begun is held through the bend (while the target stays a
  // little to the side) and for at least driftHold seconds.
  bool drift = false;
  if (driftRider_ && !reverse && currentSpeed > driftSpeed) {
    float off = std::fabs(targetAngle);
    drift = off > driftAngle || (driftTimer_ > 0 && (off > driftAngle * 0.25f || driftTimer_ < driftHold));
  }
  driftTimer_ = drift ? driftTimer_ + Time::fixedDeltaTime() : 0;
  bike->handbrakeInput = drift ? 1.0f : 0.0f;
  if (drift) {
    bike->steerInput = Mathf::Clamp(targetAngle * driftSteer, -1, 1);
    bike->motorInput = Mathf::Max(motor, 0.6f);
    bike->brakeInput = 0;
  }
}

void OpponentControl::StallCheck() {
  RaceManager* race = RaceManager::instance.get();
  Statistics* s = stats.get();
  if (!race || !race->raceStarted || !s || s->finishedRace || s->knockedOut) return;
  Motorbike_Controller* bike = bike_controller.get();
  if (!bike) return;
  if (bike->currentSpeed <= 3) {
    stuckTimer += Time::fixedDeltaTime();
    if (stuckTimer >= 3 && somethingFront && !reversingRunning_) StartCoroutine(Reverse());
  } else {
    stuckTimer = 0;
  }
  if (stuckTimer >= respawnTime) RespawnRacer();
}

void OpponentControl::RespawnRacer() {
  // Cleared before the handles are checked, so a failed attempt also waits a full respawnTime
  // before the next one.
  stuckTimer = 0;
  RaceManager* race = RaceManager::instance.get();
  Statistics* s = stats.get();
  if (race && s) race->RespawnRacer(&transform(), s->lastPassedNode.get());
}

bool OpponentControl::IsRacer(Collider* hit) const {
  if (!hit || hit->gameObject().layer() == LayerMask::NameToLayer("IgnoreCollision")) return false;
  Transform& root = hit->transform().root();
  return &root != &transform().root() && root.GetComponent<Statistics>() != nullptr;
}

namespace {

// Whether the segment from `from` along `along` passes through the box.
bool SegmentMeetsBox(Vector3 from, Vector3 along, const Bounds& box) {
  const Vector3 lo = box.min(), hi = box.max();
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (along[i] == 0) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - from[i]) / along[i], t1 = (hi[i] - from[i]) / along[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void OpponentControl::SensorSweep() {
  avoidanceSteer = 0;
  somethingFront = somethingLeft = somethingRight = false;
  Vector3 p = transform().position() + Vector3{0, sensorHeight, 0};
  Vector3 forward = transform().forward();
  Vector3 right = transform().right();
  Vector3 up = transform().up();
  struct Sensor {
    Vector3 origin, dir;
    float length;
    int side;  // 0 ahead, 1 right, -1 left
  };
  const Sensor sensors[7] = {
      {p, forward, forwardDistance, 0},
      {p + right * forwardLateralDistance, forward, forwardDistance, 0},
      {p - right * forwardLateralDistance, forward, forwardDistance, 0},
      {p, Quaternion::AngleAxis(30, up) * forward, angleDistance, 1},
      {p, Quaternion::AngleAxis(-30, up) * forward, angleDistance, -1},
      {p, Quaternion::AngleAxis(90, up) * forward, sidewayDistance, 1},
      {p, Quaternion::AngleAxis(-90, up) * forward, sidewayDistance, -1},
  };
  // Other racers are looked for among the racers' own bodies; the world
  // (barriers, scenery) only matters to a rider that has stopped, so the
  // physics scene is asked only then. Trigger volumes are never in the way.
  const bool stalled = bike_controller && bike_controller->currentSpeed <= 3;
  std::vector<Collider*> near;
  std::vector<Bounds> nearBoxes;
  static const int ignore = LayerMask::NameToLayer("IgnoreCollision");
  float reach = std::max({forwardDistance, angleDistance, sidewayDistance}) + forwardLateralDistance + 3;
  for (Motorbike_Controller* other : Motorbike_Controller::InPlay()) {
    if (other == bike_controller.get()) continue;
    Collider* c = other->BodyCollider();
    if (!c || !c->enabled() || c->gameObject().layer() == ignore) continue;
    if ((other->transform().position() - p).SqrMagnitude() > reach * reach) continue;
    if (!other->IsRacer()) continue;
    near.push_back(c);
    // Most sensors pass a racer by: its box, a little larger, rules them out
    // before the exact test. (A mesh is tested where the physics last put
    // it, which its box need not show.)
    Bounds box = c->bounds();
    box.extents += Vector3::One() * (c->shapeKind() == ColliderShape::Mesh ? Mathf::Infinity : 0.01f);
    nearBoxes.push_back(box);
  }
  for (int i = 0; i < 7; ++i) {
    const Sensor& s = sensors[i];
    Collider* racer = nullptr;
    float nearest = s.length;
    for (size_t k = 0; k < near.size(); ++k) {
      if (!SegmentMeetsBox(s.origin, s.dir * nearest, nearBoxes[k])) continue;
      RaycastHit hit;
      if (near[k]->Raycast(Ray{s.origin, s.dir}, hit, nearest)) nearest = hit.distance, racer = near[k];
    }
    bool something = racer != nullptr;
    if (stalled && !something) {
      RaycastHit hit;
      something = Physics::Raycast(s.origin, s.dir, hit, s.length, LayerMask{Physics::DefaultRaycastLayers}, QueryTriggerInteraction::Ignore);
    }
    if (!something) continue;
    if (s.side == 0) somethingFront = true;
    else (s.side > 0 ? somethingRight : somethingLeft) = true;
    if (!racer) continue;
    if (i == 0) {
      overtakeTarget = &racer->transform().root();
      if (!overtakeNow) StartCoroutine(Overtake());
    } else if (s.side != 0) {
      avoidanceSteer = (s.side > 0 ? -0.5f : 0.5f) * avoidanceSensitivity;
    }
  }
}

Routine OpponentControl::Overtake() {
  aiState = AiState::Overtaking;
  overtakeNow = true;
  ++overtakesStarted;
  while (overtakeNow) {
    overtakeCounter += Time::fixedDeltaTime();
    Transform* other = overtakeTarget.get();
    if (overtakeCounter <= maxOvertakeTime) {
      if (other) {
        Vector3 local = transform().InverseTransformPoint(other->position());
        float angle = std::atan2(local.x, local.z);
        avoidOffset = overtakeStrength * (angle >= 0 ? -1.0f : 1.0f);
      }
    } else {
      EndOvertake();
      break;
    }
    if (other) {
      Vector3 local = transform().InverseTransformPoint(other->position());
      float distance = Vector3::Distance(other->position(), transform().position());
      float angle = std::fabs(std::atan2(local.x, local.z) * Mathf::Rad2Deg);
      if ((angle > 90 && distance > 5) || distance > 20) {
        EndOvertake();
        break;
      }
    }
    co_await WaitForFixedUpdate{};
  }
}

void OpponentControl::EndOvertake() {
  overtakeNow = false;
  aiState = AiState::FollowingPath;
  // Without this reset the next overtake would start with the time already used up.
  overtakeCounter = 0;
}

Routine OpponentControl::Reverse() {
  reversingRunning_ = true;
  reverse = true;
  while (reverseTimer < 3) {
    reverseTimer += Time::fixedDeltaTime();
    co_await WaitForFixedUpdate{};
  }
  reverse = false;
  reverseTimer = 0;
  reversingRunning_ = false;
}

Routine OpponentControl::NitroBurst() {
  Motorbike_Controller* bike = bike_controller.get();
  Statistics* s = stats.get();
  if (!bike || !enabled() || (s && s->knockedOut) || bike->usingNitro) co_return;
  bike->usingNitro = true;
  for (float t = 0; t + 1e-4f < 5; t += Time::fixedDeltaTime()) co_await WaitForFixedUpdate{};
  if (Motorbike_Controller* b = bike_controller.get()) b->usingNitro = false;
}

void OpponentControl::OnCollisionEnter(const Collision& collision) {
  Transform* other = collision.transform();
  if (!other) return;
  Transform& root = other->root();
  if (&root == &transform().root() || !root.GetComponent<Statistics>()) return;
  Vector3 local = transform().InverseTransformPoint(root.position());
  // A zero offset has no direction to measure, so it counts as ahead. Contacts from behind start
  // nothing.
  bool ahead = local.SqrMagnitude() == 0 || Vector3::Angle(Vector3::Forward(), local) < 90;
  if (!ahead) return;
  overtakeTarget = &root;
  if (!overtakeNow) StartCoroutine(Overtake());
}

void OpponentControl::OnTriggerEnter(Collider& other) {
  if (!isActiveAndEnabled()) return;
  if (other.CompareTag("NitroTrigger") && Random::Value() <= nitroProbability) StartCoroutine(NitroBurst());
}

void OpponentControl::OnTriggerStay(Collider& other) {
  if (auto* zone = other.GetComponent<Brakezone>()) {
    // Set again on every stay callback, so leaving one of two overlapping zones clears the flag
    // only until the other reports.
    brakezone = true;
    brakeSpeed = zone->targetSpeed;
  }
}

void OpponentControl::OnTriggerExit(Collider& other) {
  if (other.GetComponent<Brakezone>()) brakezone = false;
}

std::string OpponentControl::Describe() const {
  return std::string("difficulty=") + AiDifficultyName(difficulty) + " aiState=" +
         (aiState == AiState::Overtaking ? "Overtaking" : "FollowingPath") + " requiredSpeed=" + FormatFixed(requiredSpeed, 1) +
         " throttle=" + FormatFixed(throttle, 2) + " stuckTimer=" + FormatFixed(stuckTimer, 2) +
         " reverse=" + (reverse ? "true" : "false") + " brakezone=" + (brakezone ? "true" : "false") +
         " enabled=" + (enabled() ? "true" : "false");
}
