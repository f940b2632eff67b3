#include "racing/Motorbike_Controller.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Layers.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/Random.h"
#include "racing/DriftPointController.h"
#include "racing/GhostVehicle.h"
#include "racing/PlayerCamera.h"
#include "racing/ReplayManager.h"
#include "racing/SoundManager.h"
#include "racing/RaceManager.h"
#include "racing/Statistics.h"
#include "racing/Wheels.h"

using namespace kick;

namespace {

// The heading in degrees, as the Euler yaw reads it for a bike that is not upside down.
float YawOf(const Transform& t) {
  // Measured from the z axis toward x: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace

void Motorbike_Controller::Start() {
  if (!rigid) rigid = GetComponent<Rigidbody>();
  if (Rigidbody* body = rigid.get()) {
    body->centerOfMass(centerOfMass);
    // Roll is frozen in the body because the lean is shown by the chassis alone, in ChassisLean.
    body->constraints(RigidbodyConstraints::FreezeRotationZ);
    body->drag(0.01f);
    body->angularDrag(0);
    body->maxAngularVelocity(2);
  }
  // Front is index 0 and rear index 1 in both lists; WheelSpin and WheelAlignment rely on the
  // order. wheelsComponent gets an entry even for a missing wheel, so its indexes stay in step.
  wheeltransformList = {frontWheelTransform, rearWheelTransform};
  wheelcolliderList = {frontWheelCollider, rearWheelCollider};
  wheelsComponent.clear();
  for (auto& c : wheelcolliderList) {
    Wheels* w = c ? c->GetComponent<Wheels>() : nullptr;
    wheelsComponent.push_back(w);
    if (w) w->SetupWheelCollider(150, 60000, 4500);
    else if (WheelCollider* wc = c.get()) {
      JointSpring s = wc->suspensionSpring();
      s.spring = 60000;
      s.damper = 4500;
      wc->suspensionSpring(s);
      wc->mass(150);
      wc->wheelDampingRate(1);
    }
  }
  // At least one entry is made, so back() is valid even with no gears set. A top speed of 150 and
  // 6 gears give 0, 25, 50, 75, 100 and then 210: the last is raised out of reach, so the top gear
  // has no upper shift point and the engine pitch stays below its peak there.
  gearSpeeds.assign(size_t(std::max(numberOfGears, 1)), 0);
  for (int i = 0; i < numberOfGears; ++i)
    gearSpeeds[size_t(i)] = topSpeed * Mathf::Clamp01(float(i) / float(numberOfGears));
  gearSpeeds.back() = topSpeed + 60;
  currentGear = 1;
  if (AudioSource* engine = engineAudioSource.get()) {
    engine->clip = engineSound;
    engine->loop = true;
    engine->spatialBlend = 1;
    engine->minDistance = 3;
    if (engineSound) engine->Play();
  }
  if (AudioSource* nitro = nitroAudioSource.get()) {
    nitro->clip = nitroSound;
    nitro->loop = true;
    nitro->spatialBlend = 1;
    nitro->minDistance = 3;
    nitro->Stop();
  }
  // Kept because Nitro overwrites topSpeed. With nitro enabled, a topSpeed changed after Start is
  // soon replaced by topspeedCache or nitroTopSpeed, so a lasting change has to cover those as
  // well.
  topspeedCache = topSpeed;
  nitroTopSpeed = topSpeed + nitroAddedSpeed;
  speedLimit = topSpeed;
  if (brakelightGroup) brakelightGroup->SetActive(false);
  if (GameObject* group = nitroGroup.get()) {
    group->SetActive(true);
    for (auto* ps : group->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop();
  }
  drift_ = GetComponent<DriftPointController>();
  // In a race the bike waits for the race to release it; without a RaceManager the flag stays as
  // set.
  if (RaceManager::instance) controllable = false;
}

void Motorbike_Controller::Update() {
  Gears();
  EngineSound();
  WheelSpin();
  WheelAlignment();
}

// gearSpeeds[currentGear] is the speed to shift up at, and the entry below it the speed to shift
// down at. With shift points at 25 and 50, second gear is taken at 25 and left below 25. The rear
// wheel must be turning forward to shift up, so reversing does not climb the gears.
void Motorbike_Controller::Gears() {
  if (gearSpeeds.empty()) return;
  int last = static_cast<int>(gearSpeeds.size()) - 1;
  WheelCollider* rear = rearWheelCollider.get();
  if (currentGear < last && currentSpeed >= gearSpeeds[size_t(currentGear)] && rear && rear->rpm() > 0) ++currentGear;
  if (currentGear > 1 && currentSpeed < gearSpeeds[size_t(currentGear - 1)]) --currentGear;
}

void Motorbike_Controller::EngineSound() {
  AudioSource* engine = engineAudioSource.get();
  if (!engine || gearSpeeds.empty()) return;
  // Pitch runs from 1 at rest toward 2 at the gear's shift point: 20 in a gear ending at 25 aims
  // for 1.8. It moves by at most 0.05 a call, which smooths the drop after a shift.
  float top = gearSpeeds[size_t(std::min<int>(currentGear, int(gearSpeeds.size()) - 1))];
  engine->pitch = Mathf::MoveTowards(engine->pitch, (top > 0 ? currentSpeed / top : 0) + 1, 0.05f);
  engine->volume = Mathf::MoveTowards(engine->volume, std::fabs(motorInput) + 0.75f, 0.05f);
}

void Motorbike_Controller::WheelSpin() {
  for (size_t i = 0; i < wheelcolliderList.size(); ++i) {
    WheelCollider* c = wheelcolliderList[i].get();
    if (!c) continue;
    WheelHit hit;
    if (!c->GetGroundHit(hit)) continue;
    bool emit = std::fabs(hit.forwardSlip) >= forwardSlipLimit || std::fabs(hit.sidewaysSlip) >= sidewaySlipLimit;
    if (i < wheelsComponent.size() && wheelsComponent[i]) wheelsComponent[i]->shouldEmit = emit;
  }
}

void Motorbike_Controller::DriftSlip() {
  if (!drift_) return;
  for (auto& h : wheelcolliderList) {
    WheelCollider* c = h.get();
    WheelHit hit;
    if (c && c->GetGroundHit(hit)) drift_->drifting = std::fabs(hit.sidewaysSlip) >= 0.2f;
  }
}

void Motorbike_Controller::WheelAlignment() {
  for (size_t i = 0; i < wheelcolliderList.size() && i < wheeltransformList.size(); ++i) {
    WheelCollider* c = wheelcolliderList[i].get();
    Transform* t = wheeltransformList[i].get();
    if (!c || !t) continue;
    // The visible wheels ride with the bike; only their spin and suspension
    // are placed here, and only while a camera can see them.
    if (wheelLooks_.size() <= i) wheelLooks_.resize(i + 1);
    // The renderer is looked up once and cached. A wheel with no renderer is still placed.
    if (!wheelLooks_[i]) wheelLooks_[i] = t->gameObject().GetComponentInChildren<Renderer>(true);
    if (Renderer* look = wheelLooks_[i].get(); look && !look->isVisible()) continue;
    Vector3 position;
    Quaternion rotation;
    c->GetWorldPose(position, rotation);
    t->SetPositionAndRotation(position, rotation);
  }
  if (handlebars && frontWheelCollider)
    handlebars->transform().localRotation(Quaternion::Euler(0, frontWheelCollider->steerAngle(), 0));
}

void Motorbike_Controller::FixedUpdate() {
  Rigidbody* body = rigid.get();
  if (!body) return;
  // The speed, and all that the riders decide from it, is read once a fixed
  // step: read once a frame it would make a different race at every frame rate.
  currentSpeed = Mathf::Round(body->velocity().Magnitude() * SpeedFactor());
  DriftSlip();
  if (controllable) Ride();
  unsettleTime = std::max(0.0f, unsettleTime - Time::fixedDeltaTime());
  SpeedLimiter();
  Downforce();
  ChassisLean();
  KeepPitch();
  velocityDir = transform().InverseTransformDirection(body->velocity());
}

void Motorbike_Controller::Ride() {
  Rigidbody* body = rigid.get();
  WheelCollider* front = frontWheelCollider.get();
  WheelCollider* rear = rearWheelCollider.get();
  if (!front || !rear) return;
  Vector3 local = transform().InverseTransformDirection(body->velocity());
  // Knocked off its line by a hard hit, the rider has no drive for a moment.
  const float drive = unsettleTime > 0 ? 0.0f : motorInput;

  if (currentSpeed <= speedLimit) rear->motorTorque(engineTorque * (reversing ? -brakeInput : drive));

  currentSteerAngle = Mathf::Lerp(maxSteerAngle, maxSteerAngle / 2, currentSpeed / (3 * topSpeed));
  steer_ = Mathf::MoveTowards(steer_, Mathf::Clamp(steerInput, -1, 1), steerResponse * Time::fixedDeltaTime());
  float angle = Mathf::Clamp(steer_ * currentSteerAngle * 0.6f, -maxSteerAngle, maxSteerAngle);
  // A bike turning on a wheelbase L at speed v with the bars at d pulls
  // v^2 tan(d) / L sideways: past the grip, the bars stop turning.
  float speed = body->velocity().Magnitude();
  float wheelbase = Vector3::Distance(front->transform().position(), rear->transform().position());
  const bool handbrake = handbrakeInput > 0 && !reversing;
  if (speed > 1 && wheelbase > 0.1f) {
    float grip = std::atan(corneringGrip * 9.81f * wheelbase / (speed * speed)) * Mathf::Rad2Deg;
    // With the hand brake the bars may go further, and to at least
    // driftLock degrees at any speed: enough to swing the loosened rear out.
    if (handbrake) grip = std::max(grip * driftSteer, driftLock);
    angle = Mathf::Clamp(angle, -grip, grip);
  }
  front->steerAngle(angle);

  if (!reversing && brakeInput > 0) {
    body->AddForce(-transform().forward() * brakeForce);
    rear->brakeTorque(brakeInput * brakeTorque);
    rear->motorTorque(0);
  } else {
    front->brakeTorque(0);
    rear->brakeTorque(0);
  }
  if (motorInput == 0 && brakeInput == 0 && body->velocity().Magnitude() > 1)
    body->AddForce((local.z >= 0.01f ? -transform().forward() : transform().forward()) * 250);
  if (brakelightGroup) brakelightGroup->SetActive(motorInput < 0);

  // Steering assist: the velocity turns with the bike, so a lean into a bend
  // carries the bike round instead of sliding it wide.
  if (front->isGrounded() && rear->isGrounded() && !handbrake) {
    float yaw = YawOf(transform());
    float change = Mathf::DeltaAngle(currentRotation, yaw);
    if (std::fabs(change) < 10) body->velocity(Quaternion::AngleAxis(change * steerHelper, Vector3::Up()) * body->velocity());
  }
  currentRotation = YawOf(transform());

  WheelFrictionCurve side = rear->sidewaysFriction();
  side.stiffness = (traction + 1) * (handbrake ? driftGrip : 1.0f);
  rear->sidewaysFriction(side);

  if (brakeInput > 0 && local.z <= 0.01f) {
    reversing = true;
    speedLimit = 10;
  } else {
    reversing = false;
    speedLimit = topSpeed;
  }

  // The boost pushes through the tyres: with both wheels off the ground a
  // bike pitched up on a tangle or a jump would otherwise fly off like a rocket
  // (2000 along the nose lifts its own weight).
  if (speedLimit > currentSpeed && drive > 0 && (front->isGrounded() || rear->isGrounded()))
    body->AddForce(transform().forward() * boost);
  if (enableSlipstream) Slipstream();
  if (enableNitro) Nitro();
}

void Motorbike_Controller::Slipstream() {
  // Without speed and throttle nothing is pushed, whatever the ray would see.
  if (!(currentSpeed > 40 && motorInput > 0)) return;
  Rigidbody* body = rigid.get();
  // Only racers make a slipstream, so the ray is tried against the other
  // racers' bodies alone: the road and the scenery cost it nothing.
  Ray ray{transform().position() + Vector3{0, slipstreamRayHeight, 0}, transform().forward()};
  static const int ignore = LayerMask::NameToLayer("IgnoreCollision");
  for (const kick::Handle<Motorbike_Controller>& h : Live()) {
    Motorbike_Controller* other = h.get();
    if (!other || other == this) continue;
    Collider* c = other->BodyCollider();
    if (!c || !c->enabled() || c->gameObject().layer() == ignore) continue;
    if ((other->transform().position() - ray.origin).SqrMagnitude() > (slipstreamRayLength + 3) * (slipstreamRayLength + 3)) continue;
    if (!other->IsRacer()) continue;
    RaycastHit hit;
    if (c->Raycast(ray, hit, slipstreamRayLength)) {
      body->AddForce(transform().forward() * slipstreamStrength, ForceMode::Acceleration);
      return;
    }
  }
}

std::vector<Handle<Motorbike_Controller>>& Motorbike_Controller::Live() {
  static std::vector<Handle<Motorbike_Controller>> live;
  return live;
}

// Handles, not pointers: an engine torn down without disabling its
// behaviours leaves only empty entries behind.
std::vector<Motorbike_Controller*> Motorbike_Controller::InPlay() {
  std::vector<Motorbike_Controller*> out;
  for (auto& h : Live())
    if (h) out.push_back(h.get());
  return out;
}

void Motorbike_Controller::OnEnable() {
  auto& live = Live();
  // Removes this bike's old entry and any dead ones before adding it, so enabling twice does not
  // list it twice.
  live.erase(std::remove_if(live.begin(), live.end(), [this](const Handle<Motorbike_Controller>& h) { return !h || h.get() == this; }),
             live.end());
  live.push_back(this);
}

void Motorbike_Controller::OnDisable() {
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(), [this](const Handle<Motorbike_Controller>& h) { return !h || h.get() == this; }),
             live.end());
}

bool Motorbike_Controller::IsRacer() {
  const Transform* root = &transform().root();
  if (root != racerRoot_ || !racerStats_) {
    racerRoot_ = root;
    racerStats_ = root->GetComponent<Statistics>();
  }
  return racerStats_.get() != nullptr;
}

GhostVehicle* Motorbike_Controller::Ghost() {
  const uint64_t attached = Engine::Get().attachedComponents();
  if (attached != ghostLookedAt_) {
    ghostLookedAt_ = attached;
    ghost_ = GetComponent<GhostVehicle>();
  }
  return ghost_.get();
}

// Searched on the first call and cached; the first collider that qualifies wins, inactive children
// included. Returns null if there is none, and the next call searches again.
Collider* Motorbike_Controller::BodyCollider() {
  if (!bodyCollider_)
    for (Collider* c : GetComponentsInChildren<Collider>(true))
      if (c->shapeKind() != ColliderShape::Wheel && !c->isTrigger()) {
        bodyCollider_ = c;
        break;
      }
  return bodyCollider_.get();
}

void Motorbike_Controller::Nitro() {
  Rigidbody* body = rigid.get();
  float dt = Time::deltaTime();
  AudioSource* sound = nitroAudioSource.get();
  // Only the player's bike may touch the camera, or rivals' nitro would blur the player's view.
  PlayerCamera* camera = IsPlayerBike() ? PlayerCamera::Active() : nullptr;
  // Needs exactly full throttle. At the default rates a full tank lasts 4 seconds and takes 10 to
  // refill.
  if (usingNitro && nitroCapacity > 0 && motorInput == 1) {
    if (camera) camera->BlurFocus(true);
    topSpeed = nitroTopSpeed;
    nitroCapacity = Mathf::MoveTowards(nitroCapacity, 0, nitroDepletionRate * dt);
    body->AddForce(transform().forward() * nitroStrength, ForceMode::Acceleration);
    if (sound) {
      if (!sound->isPlaying() && sound->clip) sound->Play();
      sound->volume = Mathf::Lerp(sound->volume, 1, 2 * dt);
      sound->pitch = Mathf::Lerp(sound->pitch, 1.5f, 2 * dt);
    }
    if (GameObject* group = nitroGroup.get())
      for (auto* ps : group->GetComponentsInChildren<ParticleSystem>()) ps->Emit(1);
  } else {
    if (camera) camera->BlurFocus(false);
    if (sound) {
      sound->volume = Mathf::Lerp(sound->volume, 0, 2 * dt);
      sound->pitch = Mathf::Lerp(sound->pitch, 1, 2 * dt);
    }
    topSpeed = topspeedCache;
    // Refills only once the nitro input is released, so holding it on an empty tank does not give
    // short bursts.
    if (!usingNitro) nitroCapacity = Mathf::MoveTowards(nitroCapacity, 1, nitroRegenerationRate * dt);
  }
}

void Motorbike_Controller::SpeedLimiter() {
  Rigidbody* body = rigid.get();
  if (currentSpeed > speedLimit) {
    // Keeps the direction and cuts the length, converting the limit back to units per second: 150
    // mph is about 67.1. Vertical speed counts too, so a fast fall is limited as well.
    body->velocity(body->velocity().Normalized() * (speedLimit / SpeedFactor()));
    if (rearWheelCollider) rearWheelCollider->motorTorque(0);
  }
}

void Motorbike_Controller::Downforce() {
  Rigidbody* body = rigid.get();
  // Grows with speed and acts along the bike's own down: a downforce of 100 at 20 units per second
  // pushes with 2000.
  body->AddForce(-transform().up() * downforce * body->velocity().Magnitude());
}

void Motorbike_Controller::ChassisLean() {
  GameObject* body3d = chassis.get();
  if (!body3d) return;
  // A replayed or ghost bike shows the lean it was recorded with.
  if (ReplayManager* replay = ReplayManager::instance.get(); replay && replay->replayState == ReplayState::Playing) return;
  if (auto* ghost = Ghost(); ghost && ghost->play) return;
  Rigidbody* body = rigid.get();
  float dt = Time::fixedDeltaTime();
  Vector3 v = transform().InverseTransformDirection(body->velocity());
  Vector3 w = transform().InverseTransformDirection(body->angularVelocity());
  float target = leanAmount * (v.z > 0 ? -w.y : w.y);
  lean = Mathf::Lerp(lean, target, Mathf::Clamp01(leanDamping * dt));
  lean = Mathf::Clamp(lean, -maxLeanAngle, maxLeanAngle);
  Vector3 chassisForward = body3d->transform().localRotation() * Vector3::Forward();
  body3d->transform().localRotation(Quaternion::Euler(0, std::atan2(chassisForward.x, chassisForward.z) * Mathf::Rad2Deg, lean));
  // The body itself never rolls: the lean is the chassis' alone. A roll
  // below a hundredth of a degree is left alone: setting the pose teleports
  // the body, which the physics pays for in the next step.
  Quaternion q = transform().rotation();
  float roll = std::atan2((q * Vector3::Right()).y, (q * Vector3::Up()).y) * Mathf::Rad2Deg;
  if (std::fabs(roll) > 0.01f) {
    Vector3 e = q.EulerAngles();
    transform().rotation(Quaternion::Euler(e.x, e.y, 0));
  }
  Vector3 s = transform().localScale();
  body->centerOfMass(Vector3::Scale(centerOfMass, s));
}

// On the ground the bike's nose stays within maxGroundPitch of the road under
// its wheels. Left free, a small knock from another racer at speed grew into
// a dive over the front wheel (the rear up, the nose down past 60 degrees)
// until the front suspension threw the bike metres up and over the barrier.
void Motorbike_Controller::KeepPitch() {
  Rigidbody* body = rigid.get();
  if (!body || body->isKinematic()) return;
  if (ReplayManager* replay = ReplayManager::instance.get(); replay && replay->replayState == ReplayState::Playing) return;
  if (auto* ghost = Ghost(); ghost && ghost->play) return;
  Vector3 n{};
  for (auto& h : wheelcolliderList) {
    WheelHit hit;
    if (WheelCollider* c = h.get(); c && c->GetGroundHit(hit)) n += hit.normal;
  }
  if (n.SqrMagnitude() < 1e-6f) return;
  n = n.Normalized();
  Vector3 forward = transform().forward();
  float along = Vector3::Dot(forward, n);
  float limit = std::sin(maxGroundPitch * Mathf::Deg2Rad);
  if (std::fabs(along) <= limit) return;
  Vector3 flat = (forward - n * along).Normalized();
  if (flat.SqrMagnitude() < 0.5f) return;
  float side = along > 0 ? 1.0f : -1.0f;
  float c = std::cos(maxGroundPitch * Mathf::Deg2Rad);
  Vector3 f = flat * c + n * (limit * side);
  Vector3 up = n * c - flat * (limit * side);
  transform().rotation(Quaternion::LookRotation(f, up));
  // No more turning about the bike's own cross axis: the dive stops there.
  Vector3 right = transform().right();
  Vector3 w = body->angularVelocity();
  body->angularVelocity(w - right * Vector3::Dot(w, right));
}

void Motorbike_Controller::OnCollisionEnter(const Collision& collision) {
  WallContact(collision, true);
  if (collision.relativeVelocity.Magnitude() < 5) return;
  SoundManager* sound = SoundManager::instance.get();
  if (!sound || crashSounds.empty()) return;
  float volume = Mathf::Clamp01((currentSpeed - 5) / 95);
  for (const ContactPoint& contact : collision.contacts) {
    const AudioClipPtr& clip = crashSounds[size_t(Random::Range(0, static_cast<int>(crashSounds.size())))];
    sound->PlayClip(clip, contact.point, volume, 1);
  }
}

void Motorbike_Controller::OnCollisionStay(const Collision& collision) { WallContact(collision, false); }

// A barrier, a wall, a stand: anything solid that is not another racer and
// not the road under the bike. The physics only stops the bike going into
// it; the rest is the rider's: meeting it costs speed by the angle it is met
// at (a glance a little, a square hit nearly all), scraping along it keeps
// costing while the bike points into it, and a hard hit throws the bike off
// its line for a moment with the throttle cut.
void Motorbike_Controller::WallContact(const Collision& collision, bool first) {
  Rigidbody* body = rigid.get();
  Transform* other = collision.transform();
  if (!body || !other || collision.contacts.empty()) return;
  if (other->root().GetComponent<Statistics>()) return;
  Vector3 n{};
  for (const ContactPoint& c : collision.contacts) n += c.normal;
  n.y = 0;
  // Mostly up or down is ground under a fallen bike, not a wall.
  if (n.Magnitude() < 0.6f * float(collision.contacts.size())) return;
  n = n.Normalized();
  Vector3 v = body->velocity();
  Vector3 flat{v.x, 0, v.z};
  Vector3 along = flat - n * Vector3::Dot(flat, n);
  float dt = Time::fixedDeltaTime();
  if (first) {
    float impact = collision.relativeVelocity.Magnitude();
    float into = std::max(0.0f, Vector3::Dot(collision.relativeVelocity, n));
    if (impact < 1) return;
    float sine = Mathf::Clamp01(into / impact);
    along *= Mathf::Clamp(1 - 0.04f - wallScrub * sine, 0.1f, 1.0f);
    if (into >= hardHitSpeed) {
      float severity = Mathf::Clamp01(into / (2 * hardHitSpeed));
      unsettleTime = std::max(unsettleTime, 0.6f + 1.2f * severity);
      // The nose is knocked away from the wall and the chassis shaken.
      float side = Vector3::Dot(Vector3::Cross(transform().forward(), n), Vector3::Up()) >= 0 ? -1.0f : 1.0f;
      Vector3 w = body->angularVelocity();
      body->angularVelocity({w.x, w.y + side * (0.8f + 1.2f * severity), w.z});
      lean = Mathf::Clamp(lean + side * 25 * severity, -maxLeanAngle, maxLeanAngle);
    }
  } else {
    float pointingIn = std::fabs(Vector3::Dot(transform().forward(), n));
    along *= Mathf::Clamp01(1 - wallDrag * (0.1f + pointingIn) * dt);
  }
  body->velocity(Vector3{along.x, v.y, along.z} + n * std::max(0.0f, Vector3::Dot(flat, n)));
}

bool Motorbike_Controller::IsPlayerBike() const { return gameObject().CompareTag("Player"); }

void Motorbike_Controller::AnimatorValues(float SteerInput, float Speed) {}

std::string Motorbike_Controller::Describe() const {
  return "currentSpeed=" + FormatGeneral(currentSpeed) + " currentGear=" + std::to_string(currentGear) +
         " controllable=" + (controllable ? std::string("true") : std::string("false")) + " motorInput=" +
         FormatFixed(motorInput, 2) + " brakeInput=" + FormatFixed(brakeInput, 2) + " steerInput=" + FormatFixed(steerInput, 2) +
         " nitroCapacity=" + FormatFixed(nitroCapacity, 2) + " usingNitro=" + (usingNitro ? "true" : "false") +
         " reversing=" + (reversing ? "true" : "false") + " handbrakeInput=" + FormatFixed(handbrakeInput, 2);
}
