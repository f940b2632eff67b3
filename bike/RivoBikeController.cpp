#include "bike/RivoBikeController.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

// The skid-mark controller comes with the bike's effects; until it is in the
// build the bike rides without marks (and says so once, as for a prefab without one).
#if __has_include("bike/SkidmarkController.h")
#include "bike/SkidmarkController.h"
#define RIVO_HAS_SKIDMARKS 1
#endif

using namespace kick;

namespace {

// Inputs are amounts, not switches: anything above zero counts as pressed, while the amount itself
// scales only thrust and reverse.
bool Pressed(float v) { return v > 0; }

// Steeper than this is a wall to the wheels, not a road: their rays pass
// through it (the test ground's slope is 25 degrees, its ramp 14).
constexpr float kSteepestRideableSlope = 50;

// The vector helpers of the bike: see Vector3 and Mathf for the rules
// (normalising 1e-5 or shorter gives zero; plane projection keeps v for a
// zero normal; unsigned angle 0 for tiny vectors).
Vector3 Norm(Vector3 v) { return v.Normalized(); }
Vector3 Flat(Vector3 v, Vector3 n) { return Vector3::ProjectOnPlane(v, n); }

// Sets a local rotation unless it is already exactly that: a set drops the
// world poses of everything below (the whole visible bike under the lean
// and wheelie pivots), to be worked out again on the next read.
void Turn(Transform& t, Quaternion q) {
  Quaternion now = t.localRotation();
  // The comparison is exact, so even the smallest easing step still gets through. The same
  // rotation with all signs flipped counts as different, which costs one needless set.
  if (now.x == q.x && now.y == q.y && now.z == q.z && now.w == q.w) return;
  t.localRotation(q);
}

}  // namespace

// --- creation --------------------------------------------------------------------

void RivoBikeController::Awake() {
  // A missing prefab costs only its own effect and a warning. Marks are handled first and never
  // return early, so smoke is set up without them too.
  BikeReferences& r = bikeReferences;
  if (r.skidmarksPrefab) {
    GameObject* marks = Instantiate(r.skidmarksPrefab);
#ifdef RIVO_HAS_SKIDMARKS
    SkidmarkController* found = marks ? marks->GetComponent<SkidmarkController>() : nullptr;
#else
    SkidmarkController* found = nullptr;
    (void)marks;
#endif
    skidmarkController(found);
    if (!found) Log::Warning("No Skidmarks Controller found in the prefab");
  } else {
    Log::Warning("No Skidmarks Prefab has been assigned");
  }

  if (!r.tireSmokePrefab) {
    Log::Warning("No Tire Smoke Prefab has been assigned");
    return;
  }
  GameObject* smoke = Instantiate(r.tireSmokePrefab, r.RearWheel.get());
  if (!smoke) return;
  smoke->transform().localPosition({0, bikeGeometry.RearWheelRadius, 0});
  auto* ps = smoke->GetComponentInChildren<ParticleSystem>(true);
  tireSmoke_ps = Handle<ParticleSystem>(ps);
  // Smoke stays off until UpdateTireSmoke sees enough slip at the rear wheel.
  if (ps) ps->Stop();
  else Log::Warning("No ParticleSystem found in the Tire Smoke prefab");
}

void RivoBikeController::skidmarkController(SkidmarkController* c) {
#ifdef RIVO_HAS_SKIDMARKS
  skidmarkController_ = Handle<SkidmarkController>(c);
#else
  (void)c;
#endif
}

bool RivoBikeController::Ready() const {
  // Lists the references that Start, Update and FixedUpdate go on to use without a test, so each
  // of them asks here first. Optional parts, such as the handlebar and the sounds, are tested
  // where they are used and don't belong in this list.
  const BikeReferences& r = bikeReferences;
  return r.Rotator && r.WheelieTransform && r.LeanTransform && r.FrontWheelParent && r.RearWheelParent &&
         r.FrontWheel && r.RearWheel && r.BikeRb;
}

void RivoBikeController::Start() {
  if (!Ready()) return;
  BikeReferences& r = bikeReferences;
  const BikeGeometry& g = bikeGeometry;
  // AddGravity supplies the pull instead, with the strength from the settings; leaving both on
  // would add them up.
  r.BikeRb->useGravity(false);
  wasGrounded = bikeIsGrounded;
  // The ray starts one radius above the mount and runs along the tilted mount axis. A wheel
  // centred on the mount touches flat ground radius / cos(angle) further along that axis. With a
  // radius of 0.3 and 25 degrees the length is 0.3 + 0.331 = 0.631, so a hit at full length means
  // a wheel hanging right at its mount.
  maxFrontRaycastDistance = g.FrontWheelRadius + g.FrontWheelRadius / std::cos(g.FrontWheelAngle * Mathf::Deg2Rad);
  maxRearRaycastDistance = g.RearWheelRadius + g.RearWheelRadius / std::cos(g.RearWheelAngle * Mathf::Deg2Rad);
  // Measured once, with the wheels where the template put them; AddTurning uses it for the turning
  // circle, so it doesn't vary as the wheels move.
  wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
  projectedBikeForward = r.Rotator->forward();
  projectedBikeUp = r.Rotator->up();
  projectedForwardOffsetAngle =
      Vector3::Angle(r.Rotator->forward(), Norm(r.FrontWheelParent->position() - r.RearWheelParent->position()));
#ifdef RIVO_HAS_SKIDMARKS
  if (auto* marks = skidmarkController_.get()) marks->SkidmarkWidth = g.RearWheelWidth;
#endif
}

// --- input and public operations -------------------------------------------------------

void RivoBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                      float steerRight, float wheelie) {
  // The values hold until the next call, and both Update and FixedUpdate read them, so a caller
  // has to send zeros to let go of the controls.
  bikeInput.Accelerate = accelerate;
  bikeInput.Reverse = reverse;
  bikeInput.HandBrake = handBrake;
  bikeInput.SteeringLeft = steerLeft;
  bikeInput.SteeringRight = steerRight;
  bikeInput.Wheelie = wheelie;
}

void RivoBikeController::StartBike() {
  canAccelerate = true;
  if (auto* s = bikeAudio.engineSound.get()) s->mute = false;
}

void RivoBikeController::StopBike() {
  // This takes away thrust and ordinary braking but leaves the velocity alone, so a moving bike
  // rolls on.
  canAccelerate = false;
  if (auto* s = bikeAudio.engineSound.get()) s->mute = true;
}

void RivoBikeController::CurrntGearProperty(int gear) {
  // Recording the gear before the checks marks it as announced even when no shift is played, so
  // UpdateGearShift doesn't call again for it in the next step.
  currentGearTemp = gear;
  AudioSource* shift = bikeAudio.gearShiftSound.get();
  bool shiftPlaying = shift && shift->isPlaying();
  if (Pressed(bikeInput.Accelerate) && localBikeVelocity_.z > 0 && !shiftPlaying && bikeIsGrounded) {
    bikeEvents.OnGearChange.Invoke();
    if (shift) shift->Play();
    StartCoroutine(shiftingGear());
  }
  // UpdateEngineSound raises the volume by 0.01 a frame while a pedal is held, so the dip from
  // full volume to 0.5 takes about 50 frames to recover.
  if (auto* e = bikeAudio.engineSound.get()) e->volume = 0.5f;
}

Routine RivoBikeController::shiftingGear() {
  shiftCut_ = true;
  canAccelerate = false;
  co_await WaitForSeconds(0.3f);
  shiftCut_ = false;
  canAccelerate = true;
}

// Switching bikes or a crash deactivates the bike, which stops the shift's
// routine before it gives the thrust back: end the cut here, or the bike
// would come back unable to accelerate.
void RivoBikeController::OnDisable() {
  if (!shiftCut_) return;
  shiftCut_ = false;
  canAccelerate = true;
}

// --- every frame -------------------------------------------------------------------------

void RivoBikeController::Update() {
  if (!Ready()) return;
  BikeReferences& r = bikeReferences;
  const BikeGeometry& g = bikeGeometry;
  // The bike is drawn between its last two physics steps; the wheels feel
  // the ground where the last step left it, so that the suspension works on
  // the bike as simulated (a drawn pose lags it by up to a step).
  drawShift_ = Vector3::Zero();
  if (Rigidbody* rb = r.BikeRb.get()) drawShift_ = rb->steppedPosition() - transform().position();
  PlaceWheelOnGround(*r.FrontWheelParent, *r.FrontWheel, g.FrontWheelRadius, g.FrontWheelAngle,
                     maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded, groundNormal_front);
  PlaceWheelOnGround(*r.RearWheelParent, *r.RearWheel, g.RearWheelRadius, g.RearWheelAngle, maxRearRaycastDistance,
                     rearWheelHit, rearWheelIsGrounded, groundNormal_rear);
  calculateSurfaceParams();
  AlignRotator();

  const bool left = Pressed(bikeInput.SteeringLeft), right = Pressed(bikeInput.SteeringRight);
  currentSteerInput_ = left == right ? 0 : (left ? -1 : 1);
  steeringAnimation(currentSteerInput_);
  AddTurning(currentSteerInput_);
  if (currentSteerInput_ == 0) leaningAnimation(0);
  else if (bikeIsGrounded || bikeSettings.canLeanInAir) leaningAnimation(currentSteerInput_);
  ApplyBurnoutRotation();
  wheelieAnimation();
  tireAnimation();
  UpdateEngineSound();
  CalculateWheelSlips();
  UpdateSkidmarks();
  UpdateTireSmoke();
  UpdateSkidSound();
}

void RivoBikeController::PlaceWheelOnGround(Transform& mount, Transform& wheel, float radius, float wheelAngle,
                                            float rayLength, RaycastHit& hit, bool& grounded, Vector3& normal) {
  Vector3 origin = mount.position() + drawShift_ + mount.up() * radius;
  RaycastHit h;
  // Never the bike's own body: a pitched bike's front ray would otherwise
  // find its capsule and hold the bike on its nose.
  Physics::RayFilter filter{bikeReferences.BikeRb.get(), kSteepestRideableSlope};
  if (Physics::Raycast(origin, -mount.up(), h, rayLength, bikeSettings.drivableLayerMask,
                       QueryTriggerInteraction::Ignore, filter)) {
    hit = h;
    wheel.localPosition({0, radius + radius / std::cos(wheelAngle * Mathf::Deg2Rad) - h.distance, 0});
    grounded = true;
    normal = h.normal;
  } else {
    wheel.localPosition(Vector3::Lerp(wheel.localPosition(), Vector3::Zero(), Mathf::Clamp01(20 * Time::deltaTime())));
    grounded = false;
    normal = Vector3::Up();
  }
}

void RivoBikeController::calculateSurfaceParams() {
  Transform& rot = *bikeReferences.Rotator;
  bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
  if (frontWheelIsGrounded && rearWheelIsGrounded) groundNormal = Norm(groundNormal_front + groundNormal_rear);
  else if (frontWheelIsGrounded) groundNormal = groundNormal_front;
  else if (rearWheelIsGrounded) groundNormal = groundNormal_rear;
  else groundNormal = Vector3::Up();

  if (bikeIsGrounded) {
    // The wheels sit on the ground, so the line between their centres gives the slope under the
    // bike. Taking out the part along the Rotator's right axis keeps the heading unchanged.
    Vector3 f = Norm(bikeReferences.FrontWheel->position() - bikeReferences.RearWheel->position());
    f = Norm(Flat(f, rot.right()));
    // The ground normal loses its part along the levelled right axis, so a road sloping sideways
    // doesn't roll the bike. Then it loses its part along the forward direction, which leaves up
    // and forward at right angles for LookRotation.
    Vector3 r = Norm(Flat(rot.right(), Vector3::Up()));
    Vector3 u = Norm(Flat(groundNormal, r));
    u = Norm(Flat(u, f));
    projectedBikeForward = f;
    projectedBikeUp = u;
  }
  // In a wheelie these level axes replace the ones just derived from the wheels, so the Rotator
  // stays flat and the pitch comes from the wheelie pivot alone.
  if (rearWheelIsGrounded && isDoingWheelie) {
    projectedBikeForward = Norm(Flat(rot.forward(), Vector3::Up()));
    projectedBikeUp = Vector3::Up();
  }
  // With both wheels in the air the normal is straight up, so the bike keeps its heading and
  // levels out in flight.
  if (!bikeIsGrounded) {
    projectedBikeForward = Norm(Flat(rot.forward(), groundNormal));
    projectedBikeUp = groundNormal;
  }
  // Comparing with the last frame fires each event once per change, after the axes are set, so a
  // listener reads the new state.
  if (bikeIsGrounded != wasGrounded) {
    if (bikeIsGrounded) bikeEvents.OnGrounded.Invoke();
    else bikeEvents.OnTakeOff.Invoke();
  }
  wasGrounded = bikeIsGrounded;
}

void RivoBikeController::AlignRotator() {
  Transform& rot = *bikeReferences.Rotator;
  // Start measured the angle between the Rotator's forward and the line joining the mounts. The
  // axis taken from the wheels includes that tilt, so it is turned by the same angle here before
  // it becomes the Rotator's direction.
  Vector3 forward = Quaternion::AngleAxis(projectedForwardOffsetAngle, -rot.right()) * projectedBikeForward;
  Quaternion target = Quaternion::LookRotation(forward, projectedBikeUp);
  const BikeSettings& s = bikeSettings;
  // A suspension pressed past its limit aligns at a rate of 50, which in a 0.02 s frame is the
  // whole turn at once, so a hard landing takes on the slope immediately.
  float k = compression_Total > bikeSuspension.MaxCompression ? 50.0f
            : bikeIsGrounded                                   ? s.alignRotatorSpeed_Ground
                                                               : s.alignRotatorSpeed_Air;
  rot.rotation(Quaternion::Slerp(rot.rotation(), target, k * Time::deltaTime()));
}

void RivoBikeController::steeringAnimation(int direction) {
  const BikeSettings& s = bikeSettings;
  // This comes before the handlebar test because AddTurning needs the angle even on a bike without
  // a handlebar. The curve is read at forward speed as a share of maxSpeed, the same for riding
  // backwards.
  currentSteerAngle = s.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(std::fabs(localBikeVelocity_.z) / s.maxSpeed);
  if (!bikeReferences.BikeSteering) return;
  // The hand brake counter-steers.
  float angle = Pressed(bikeInput.HandBrake) ? -s.maxTurnAngle : currentSteerAngle;
  Transform& bar = *bikeReferences.BikeSteering;
  Turn(bar, Quaternion::Slerp(bar.localRotation(), Quaternion::Euler(0, angle * float(direction), 0),
                                      s.steeringAnimationSpeed * Time::deltaTime()));
}

void RivoBikeController::AddTurning(int input) {
  const BikeSettings& s = bikeSettings;
  const float dt = Time::deltaTime();
  // With smoothing, a turnLerpSpeed of 4 takes a quarter of a second to go from straight to full
  // steering, and twice that from one side to the other.
  float direction = s.useLerpTurning ? Mathf::MoveTowards(steerSmoother, float(input), s.turnLerpSpeed * dt)
                                     : float(input);
  steerSmoother = direction;
  Transform& rot = *bikeReferences.Rotator;
  if (bikeIsGrounded) {
    float theta = direction * currentSteerAngle * Mathf::Deg2Rad;
    // Below 0.01 radians, about 0.57 degrees, the bike simply goes straight, which also keeps the
    // tangent in the next division away from zero.
    if (std::fabs(theta) < 0.01f) return;
    float factor = Pressed(bikeInput.HandBrake) ? s.driftTurnFactor : 1.0f;
    // Turning circle of a bike: radius = wheelbase / tan(steer angle).
    float turn = factor * (localBikeVelocity_.z / (wheelbase / std::tan(theta))) * dt * Mathf::Rad2Deg;
    // At 10 units a second, a wheelbase of 1.4 and 20 degrees of steering, the radius is 1.4 /
    // 0.364 = 3.85, and a 0.02 s frame turns the bike by about 3 degrees. Forward speed is
    // negative in reverse, so the turn flips as it should for a bike rolling back.
    rot.Rotate(projectedBikeUp, turn, Space::World);
  } else if (s.canSteerInAir) {
    rot.Rotate(Vector3::Up(), steerSmoother * s.turnSpeedInAir * dt, Space::World);
  }
}

void RivoBikeController::leaningAnimation(int direction) {
  const BikeSettings& s = bikeSettings;
  const float dt = Time::deltaTime();
  // Goes from upright to full lean in a tenth of a second; the Slerp below then eases the pivot
  // itself at leaningAnimationSpeed.
  leanSmoother = Mathf::MoveTowards(leanSmoother, float(direction), 10 * dt);
  float c = bikeCurves.LeanCurve.Evaluate(localBikeVelocity_.Magnitude() / 30);
  // Steering right is positive, but a roll to the right is a negative turn about z. The curve's
  // input reaches 1 at a speed of 30.
  float lean = -leanSmoother * s.maxLeanAngle * c;
  Transform& t = *bikeReferences.LeanTransform;
  Turn(t, Quaternion::Slerp(t.localRotation(), Quaternion::Euler(0, 0, lean), s.leaningAnimationSpeed * dt));
  // Keeps the angle aimed for, not the eased one the pivot shows at this moment.
  currentLeanAngle_ = lean;
}

void RivoBikeController::ApplyBurnoutRotation() {
  if (!isBournoutRotating) return;
  // rotationAmount is in degrees per physics step, so the ratio scales it to this frame. An amount
  // of 2 with a 0.02 s step and a 0.01 s frame gives 1 degree once burnoutLerp has reached 1.
  float degrees = (Time::deltaTime() / Time::fixedDeltaTime()) * burnoutLerp * rotationDirection * rotationAmount;
  bikeReferences.Rotator->Rotate(Vector3::Up(), degrees, Space::World);
}

void RivoBikeController::wheelieAnimation() {
  const BikeSettings& s = bikeSettings;
  const bool wheelie = Pressed(bikeInput.Wheelie);
  // A wheelie needs the rear wheel on the ground to begin, and ends here only when the button is
  // up and the front wheel is down. Releasing it earlier keeps the flag while the pitch already
  // eases back.
  if (wheelie && rearWheelIsGrounded) isDoingWheelie = true;
  if (!wheelie && frontWheelIsGrounded) isDoingWheelie = false;
  Transform& t = *bikeReferences.WheelieTransform;
  // Level and staying level (the common case): the slope check below only
  // ends a wheelie, and easing a zero pitch to zero sets the same rotation.
  const Quaternion now = t.localRotation();
  if (!isDoingWheelie && now.x == 0 && now.y == 0 && now.z == 0 && now.w == 1) return;
  bool slopeEnded = false;
  // Ground steeper than 20 degrees under either wheel, or on average, ends the wheelie even with
  // the button held.
  if (Vector3::Angle(groundNormal_rear, Vector3::Up()) > 20 || Vector3::Angle(groundNormal_front, Vector3::Up()) > 20 ||
      Vector3::Angle(groundNormal, Vector3::Up()) > 20) {
    slopeEnded = isDoingWheelie;
    isDoingWheelie = false;
  }
  // A pitch of -30 may be read back as 330. LerpAngle takes the short way round, so easing to 0
  // covers 30 degrees and not 330; a plain Lerp would spin the bike over.
  float pitch = t.localEulerAngles().x;
  const float dt = Time::deltaTime();
  if (isDoingWheelie) {
    pitch = Mathf::LerpAngle(pitch, wheelie ? -s.maxWheelieAngle : 0.0f, s.wheelieAnimationSpeed * dt);
  } else {
    // After a slope has ended the wheelie, the pitch comes down at the rate at which the Rotator
    // aligns to the ground, so both move together.
    float rate = slopeEnded ? s.alignRotatorSpeed_Ground : s.wheelieAnimationSpeed;
    pitch = Mathf::LerpAngle(pitch, 0, rate * dt);
  }
  Turn(t, Quaternion::Euler(pitch, 0, 0));
}

void RivoBikeController::tireAnimation() {
  BikeReferences& r = bikeReferences;
  const float dt = Time::deltaTime();
  const float forward = localBikeVelocity_.z;
  // About the mount's right axis, around the wheel's own centre: with the
  // wheel hanging straight from its mount that is a turn about its local x,
  // worked out without going through world space.
  auto spin = [&](Transform& wheel, Transform& mount, float degrees) {
    Quaternion q = wheel.localRotation();
    if (wheel.parent() == &mount) {
      // The turn (sin h, 0, 0, cos h) times q, of which only x and w are kept.
      const float half = degrees * 0.5f * Mathf::Deg2Rad, s = std::sin(half), c = std::cos(half);
      wheel.localRotation(Quaternion{c * q.x + s * q.w, 0, 0, c * q.w - s * q.x});
      return;
    }
    wheel.RotateAround(wheel.position(), mount.right(), degrees);
    q = wheel.localRotation();
    wheel.localRotation(Quaternion{q.x, 0, 0, q.w}.Normalized());  // only about its own axle
  };
  // Speed over radius is the turn in radians a second; the spin takes degrees,
  // so the tyres roll with the road.
  const float k = Mathf::Rad2Deg * dt;
  if (!isApplyingBrake) spin(*r.FrontWheel, *r.FrontWheelParent, forward / bikeGeometry.FrontWheelRadius * k);
  // A burnout brakes the bike, yet its rear wheel is the one spinning flat out.
  if (isDoingBurnout_ && std::fabs(forward) < 1)
    spin(*r.RearWheel, *r.RearWheelParent, bikeSettings.maxSpeed / bikeGeometry.RearWheelRadius * k);
  else if (!isApplyingBrake && !isApplyingHandBrake)
    spin(*r.RearWheel, *r.RearWheelParent, forward / bikeGeometry.RearWheelRadius * k);
}

void RivoBikeController::UpdateEngineSound() {
  AudioSource* engine = bikeAudio.engineSound.get();
  if (!engine) return;
  const BikeAudio& a = bikeAudio;
  const float dt = Time::deltaTime();
  const float speed = localBikeVelocity_.Magnitude();
  const int gears = static_cast<int>(gearSpeeds.size());
  float ratio = 0;
  // currentGear counts the thresholds passed, so as an index it points at the next one, the speed
  // at which this gear ends. With thresholds 10, 20 and 30 and a speed of 15, the gear is 1 and
  // the ratio 15 / 20 = 0.75. The top gear, or a bike without gears, measures against maxSpeed.
  if (currentGear == gears || gears == 0) {
    ratio = Mathf::Clamp01(speed / bikeSettings.maxSpeed);
  } else {
    int i = Mathf::Clamp(currentGear, 0, gears - 1);
    ratio = Mathf::Clamp01(speed / float(gearSpeeds[static_cast<size_t>(i)]));
  }
  // In the air the pitch stays where it was at take-off.
  if (bikeIsGrounded) {
    if (Pressed(bikeInput.Accelerate) && speed < 5 && (isDoingBurnout_ || isApplyingHandBrake)) {
      engine->pitch = Mathf::MoveTowards(engine->pitch, a.maxPitch, dt);
      // The pitch climbs by 1 a second, so each drop of 0.2 takes about a fifth of a second to
      // make up, which gives the repeated stutter.
      if (engine->pitch > a.maxPitch - 0.05f) engine->pitch -= 0.2f;  // the rev limiter
    } else {
      engine->pitch = Mathf::MoveTowards(engine->pitch, a.minPitch + (a.maxPitch - a.minPitch) * ratio, 3 * dt);
    }
  }
  bool busy = Pressed(bikeInput.Accelerate) || Pressed(bikeInput.Reverse);
  engine->volume = Mathf::MoveTowards(engine->volume, busy ? 1.0f : 0.5f, 0.01f);
}

void RivoBikeController::CalculateWheelSlips() {
  // Forward slip is all or nothing: 1 for a locked or spinning wheel, 0 for a rolling one. The
  // ordinary brake is tested first, so it marks both wheels even if the hand brake's flag is also
  // set.
  if (isApplyingBrake) forwardSlip_frontWheel = 1, forwardSlip_rearWheel = 1;
  else if (isApplyingHandBrake || isDoingBurnout_) forwardSlip_frontWheel = 0, forwardSlip_rearWheel = 1;
  else forwardSlip_frontWheel = 0, forwardSlip_rearWheel = 0;

  Rigidbody& rb = *bikeReferences.BikeRb;
  auto side = [&](Transform& mount) {
    // The velocity is taken at the mount, so the body's own spin counts too, and the two wheels
    // can slip by different amounts. Speeds under 0.01 count as none, and the rest become a share
    // of maxSpeed.
    Vector3 axis = Norm(Flat(mount.right(), projectedBikeUp));
    float s = Vector3::Dot(rb.GetPointVelocity(mount.position()), axis);
    if (std::fabs(s) < 0.01f) s = 0;
    return s / bikeSettings.maxSpeed;
  };
  sideSlip_frontWheel = side(*bikeReferences.FrontWheelParent);
  sideSlip_rearWheel = side(*bikeReferences.RearWheelParent);

  const float speed = localBikeVelocity_.Magnitude();
  // Half of forward and half of side slip: a locked wheel sliding dead straight gives 0.5.
  float front = std::fabs((forwardSlip_frontWheel + sideSlip_frontWheel) * 0.5f);
  float rear = std::fabs((forwardSlip_rearWheel + sideSlip_rearWheel) * 0.5f);
  // Below 1 unit a second a braked bike counts as parked and leaves no marks or noise. The rear
  // wheel in a burnout is the exception, since it spins while the bike stands.
  TotalSlip_frontWheel = speed < 1 ? 0 : front;
  TotalSlip_rearWheel = speed < 1 && !isDoingBurnout_ ? 0 : rear;
  if (!bikeIsGrounded) TotalSlip_frontWheel = TotalSlip_rearWheel = 0;
}

void RivoBikeController::UpdateSkidmarks() {
#ifdef RIVO_HAS_SKIDMARKS
  SkidmarkController* marks = skidmarkController_.get();
  if (!marks) return;
  // Under the wheels as drawn.
  skidmarkIndexFront = frontWheelIsGrounded ? AddSkidMarkAlong(*marks, frontWheelHit.point - drawShift_, groundNormal_front,
                                                                 TotalSlip_frontWheel, skidmarkIndexFront)
                                            : -1;
  skidmarkIndexRear = rearWheelIsGrounded ? AddSkidMarkAlong(*marks, rearWheelHit.point - drawShift_, groundNormal_rear,
                                                               TotalSlip_rearWheel, skidmarkIndexRear)
                                          : -1;
#endif
}

// A mark section joins the last one only when it is less than about 0.8 m
// on; a wheel going faster than about 50 m/s covers more than that between
// two frames, so every section would start a chain of its own and nothing
// would be drawn. The stretch since the last section is laid in pieces the
// marks join, when it is a stretch the wheel could have covered in this
// frame (after a reset or a long hop the mark starts afresh).
int RivoBikeController::AddSkidMarkAlong(SkidmarkController& marks, kick::Vector3 point, kick::Vector3 normal, float slip,
                                         int lastIndex) {
#ifdef RIVO_HAS_SKIDMARKS
  constexpr float kLongestJoin = 0.79f;  // sqrt of the marks' 0.625 square-metre gap
  constexpr float kPiece = 0.7f;
  constexpr float kLift = 0.02f;  // the marks lift each point this far off the ground
  if (lastIndex >= 0 && lastIndex < int(marks.skidmarks.size()) && slip > 0) {
    const Vector3 from = marks.skidmarks[size_t(lastIndex)].Pos - normal * kLift;
    const Vector3 d = point - from;
    const float gap = d.Magnitude();
    const float reach = localBikeVelocity_.Magnitude() * Time::deltaTime() * 1.5f + 0.5f;
    if (gap > kLongestJoin && gap <= reach) {
      const int pieces = int(std::ceil(gap / kPiece));
      for (int k = 1; k < pieces; ++k)
        lastIndex = marks.AddSkidMark(from + d * (float(k) / float(pieces)), normal, slip, lastIndex);
    }
  }
  return marks.AddSkidMark(point, normal, slip, lastIndex);
#else
  return -1;
#endif
}

void RivoBikeController::UpdateTireSmoke() {
  ParticleSystem* smoke = tireSmoke_ps.get();
  if (!smoke) return;
  if (TotalSlip_rearWheel > 0.5f) {
    // Play and Stop are called only on a change, so smoke already running isn't started again
    // every frame.
    if (!smoke->isEmitting()) smoke->Play();
  } else if (smoke->isEmitting()) {
    smoke->Stop();
  }
}

void RivoBikeController::UpdateSkidSound() {
  AudioSource* skid = bikeAudio.SkidSound.get();
  if (!skid) return;
  // The worse of the two wheels sets the loudness; below 0.1 the sound is muted altogether.
  float s = Mathf::Max(TotalSlip_frontWheel, TotalSlip_rearWheel);
  skid->mute = s < 0.1f;
  skid->volume = s;
}

// --- every physics step ---------------------------------------------------------------------

void RivoBikeController::FixedUpdate() {
  if (!Ready()) return;
  // This comes first because friction, thrust, burnout and gears all read it, with x sideways and
  // z forward.
  localBikeVelocity_ = bikeReferences.Rotator->InverseTransformDirection(bikeReferences.BikeRb->velocity());
  AddGravity();
  calculateSuspensionParams();
  AddSuspension();
  AddFriction();
  // Thrust runs before the burnout check, so it sees the burnout flag of the step before, and the
  // brake flag set by a burnout is the one that remains at the end of the step.
  HandleAccelerationAndReverse();
  HandleBurnoutAndRotation();
  UpdateGearShift();
}

void RivoBikeController::AddGravity() {
  bikeReferences.BikeRb->AddForce(Vector3::Down() * bikeSettings.gravity, ForceMode::Acceleration);
}

void RivoBikeController::calculateSuspensionParams() {
  const float Lf = maxFrontRaycastDistance, Lr = maxRearRaycastDistance;
  // The share of the ray taken up by the ground: a length of 0.631 and a hit at 0.5 give 0.131 /
  // 0.631 = 0.21. A wheel in the air gives 0, so one wheel alone gives at most half of the total.
  compression_f = frontWheelIsGrounded && Lf > 0 ? Mathf::Clamp01((Lf - frontWheelHit.distance) / Lf) : 0;
  compression_r = rearWheelIsGrounded && Lr > 0 ? Mathf::Clamp01((Lr - rearWheelHit.distance) / Lr) : 0;
  compression_Total = Mathf::Clamp01((compression_f + compression_r) * 0.5f);
  const float cf = std::cos(bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
  const float cr = std::cos(bikeGeometry.RearWheelAngle * Mathf::Deg2Rad);
  compressionForSnap = (compression_f * cf + compression_r * cr) * 0.5f;
  // The lift that would bring the compression back to its limit. With upright mounts, a ray length
  // of 0.6, a compression of 0.5 and a limit of 0.4, it is 0.6 * 0.1 = 0.06.
  snapDistance = (cf * Lf + cr * Lr) * 0.5f * (compressionForSnap - bikeSuspension.MaxCompression);
}

void RivoBikeController::AddSuspension() {
  BikeReferences& r = bikeReferences;
  Rigidbody& rb = *r.BikeRb;
  const BikeSuspension& s = bikeSuspension;
  const float t = Time::fixedDeltaTime();

  Vector3 d = Vector3::Up();
  // With only the front wheel down the push stays straight up.
  if (rearWheelIsGrounded && !frontWheelIsGrounded) d = groundNormal_rear;
  else if (rearWheelIsGrounded && frontWheelIsGrounded) d = groundNormal;
  // Keep the push in the bike's own vertical plane, unless the bike lies on its side.
  if (std::fabs(Vector3::Dot(r.Rotator->up(), transform().up())) > 1e-6f) {
    Vector3 side = Norm(Vector3::Cross(Norm(r.FrontWheelParent->position() - r.RearWheelParent->position()), Vector3::Up()));
    d = Norm(Flat(d, side));
  }

  const float v = Vector3::Dot(rb.velocity(), d);
  const float spring = s.SpringForce * compression_Total * (1 - s.groundStickFactor);
  float damping = 0;
  if (compression_Total >= 0.05f) {
    // The acceleration that would stop the movement in exactly one step, so damping can never turn
    // it round. At v = -2, a DamperForce of 60 and a 0.02 s step, the damper asks for -120 but
    // gets -100, which adds just the 2 needed.
    float limit = std::fabs(v) / t;
    damping = Mathf::Clamp(s.DamperForce * v, -limit, limit);
  }
  Vector3 force = d * (spring - damping);
  suspensionForceMagnitude = force.Magnitude();

  // The magnitude above is recorded first, so it is up to date in the air as well, where no force
  // is applied.
  if (!bikeIsGrounded) return;
  if (compressionForSnap > s.MaxCompression) {
    if (!bikeSnappedToGround) {
      // A hard landing: lift the body out of the ground once.
      rb.position(rb.position() + projectedBikeUp * snapDistance);
      reduceSurfaceNormalDownVelocity();
      bikeSnappedToGround = true;
    }
  } else {
    // Only a compression back within the limit allows the next lift; otherwise a bike still
    // pressed down would be moved up again in each step.
    bikeSnappedToGround = false;
  }
  // The push weakens with the visible lean, to 87% at 30 degrees. A lean read back as 330 gives
  // the same cosine.
  float roll = std::fabs(r.LeanTransform->localEulerAngles().z);
  rb.AddForce(force * std::cos(roll * Mathf::Deg2Rad), ForceMode::Acceleration);
}

void RivoBikeController::reduceSurfaceNormalDownVelocity() {
  Rigidbody& rb = *bikeReferences.BikeRb;
  Vector3 v = rb.velocity();
  Vector3 along = projectedBikeUp * Vector3::Dot(v, projectedBikeUp);
  // Takes 80% of the speed along the bike's up axis and leaves the rest alone: falling at 10
  // becomes 2, while the speed along the road stays.
  rb.velocity(v - along * 0.8f);
}

void RivoBikeController::AddFriction() {
  frictionForceMagnitude = 0;
  // A turning burnout sets the sideways velocity itself, and friction would work against it.
  if (!bikeIsGrounded || isBournoutRotating) return;
  const BikeSettings& s = bikeSettings;
  const float t = Time::fixedDeltaTime();
  const float sideways = localBikeVelocity_.x;
  // Dividing by the step gives the acceleration that would stop the slide at once; the coefficient
  // and the curve take a share of it. Sliding at 2 with a coefficient of 0.5, a curve value of 1
  // and a 0.02 s step gives -50, which removes half of the slide.
  float a = s.frictionCoefficient * (-sideways) / t * bikeCurves.FrictionCurve.Evaluate(std::fabs(sideways / s.maxSpeed));
  float factor = Pressed(bikeInput.HandBrake) ? s.driftFrictionFactor : 1.0f;
  bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * a * factor, transform().position(),
                                            ForceMode::Acceleration);
  frictionForceMagnitude = a;
}

void RivoBikeController::HandleAccelerationAndReverse() {
  // On this early return the brake flags keep their last values, which tireAnimation and
  // CalculateWheelSlips go on reading.
  if (!bikeIsGrounded || !canAccelerate || isDoingBurnout_) return;
  const BikeSettings& s = bikeSettings;
  const float t = Time::fixedDeltaTime();
  const float v = localBikeVelocity_.z;
  float thrust = 0;
  if (Pressed(bikeInput.HandBrake)) {
    isApplyingHandBrake = true;
    thrust = v >= 0 ? -s.handBrakeDeceleration : s.handBrakeDeceleration;
    // Never reverses the motion.
    float limit = std::fabs(v / t);
    thrust = Mathf::Clamp(thrust, -limit, limit);
  } else {
    isApplyingHandBrake = false;
    const float speed = localBikeVelocity_.Magnitude();
    if (Pressed(bikeInput.Accelerate)) {
      // The second limit ends exactly at top speed: at 29.9 of 30 with a 0.02 s step it allows 5.
      // Above top speed it turns negative and pulls the bike back. When rolling backwards, the
      // throttle brakes first.
      if (v >= 0)
        thrust = Mathf::Min(bikeInput.Accelerate * s.acceleration * bikeCurves.AccelerationCurve.Evaluate(speed / s.maxSpeed),
                            (s.maxSpeed - v) / t);
      else
        thrust = s.deceleration;
      isApplyingBrake = v < 0;
    } else if (Pressed(bikeInput.Reverse)) {
      // The mirror image: reverse brakes while the bike moves forward or stands, then drives it
      // back. At -4.9 with a limit of 5 the thrust is held to -5, which ends exactly at the limit.
      if (v >= 0)
        thrust = -s.deceleration;
      else
        thrust = Mathf::Max(-bikeInput.Reverse * s.reverseAcceleration *
                                bikeCurves.ReverseAccelerationCurve.Evaluate(speed / s.reverseMaxSpeed),
                            -(v + s.reverseMaxSpeed) / t);
      isApplyingBrake = v >= 0;
    } else {
      AddRollingResistance(v);
      thrust = 0;
      isApplyingBrake = false;
    }
  }
  // Flattened onto the ground plane, so thrust neither lifts the bike nor presses it into the
  // slope.
  bikeReferences.BikeRb->AddForce(Flat(projectedBikeForward, groundNormal) * thrust, ForceMode::Acceleration);
}

void RivoBikeController::AddRollingResistance(float v) {
  // The full resistance applies above 1 unit a second; below that it shrinks with the speed, so at
  // 0.5 it is half.
  const float rr = bikeSettings.rollingResistance;
  Vector3 p = Flat(projectedBikeForward, groundNormal);
  // Capped at rr * |v|: a rolling bike comes to rest without swinging back.
  Vector3 a = Vector3::ClampMagnitude(p * (v >= 0 ? -rr : rr), rr * std::fabs(v));
  bikeReferences.BikeRb->AddForce(a, ForceMode::Acceleration);
}

void RivoBikeController::ApplyBrake(float v) {
  // Works like AddRollingResistance but with the braking deceleration, so a bike standing still
  // gets no push at all.
  const float d = bikeSettings.deceleration;
  Vector3 p = Flat(projectedBikeForward, groundNormal);
  Vector3 a = Vector3::ClampMagnitude(p * (v >= 0 ? -d : d), d * std::fabs(v));
  bikeReferences.BikeRb->AddForce(a, ForceMode::Acceleration);
}

void RivoBikeController::HandleBurnoutAndRotation() {
  const BikeInput& in = bikeInput;
  const bool both = Pressed(in.Accelerate) && Pressed(in.Reverse);
  // A burnout needs both pedals and both wheels on the ground; turning on the spot also needs a
  // steering key and a speed below 1.
  isDoingBurnout_ = both && frontWheelIsGrounded && rearWheelIsGrounded;
  isBournoutRotating = both && (Pressed(in.SteeringLeft) || Pressed(in.SteeringRight)) && localBikeVelocity_.Magnitude() < 1;
  if (!isDoingBurnout_) return;
  const float t = Time::fixedDeltaTime();
  ApplyBrake(localBikeVelocity_.z);
  isApplyingBrake = true;
  if (isBournoutRotating) {
    // Left wins when both keys are held.
    rotationDirection = Pressed(in.SteeringLeft) ? -1.0f : 1.0f;
    burnoutLerp = Mathf::MoveTowards(burnoutLerp, 1, bikeSettings.burnoutSmoothness * t);
    rotationAmount = bikeSettings.burnoutRotationSpeed * t;
    // The body slides sideways against its turn, so the front tyre stays put
    // and the rear swings round it, as in a real donut.
    Transform& rot = *bikeReferences.Rotator;
    float reach = Vector3::Distance(rot.position(), bikeReferences.FrontWheel->position());
    bikeReferences.BikeRb->velocity(rot.right() * (-rotationDirection) * reach * rotationAmount * burnoutLerp);
  } else {
    // Going straight restarts the ramp, so the next turn builds up from zero again.
    rotationAmount = 0;
    burnoutLerp = 0;
  }
}

void RivoBikeController::UpdateGearShift() {
  const float speed = localBikeVelocity_.Magnitude();
  // The thresholds passed, scanning from the first; the gear only ever goes
  // up, so each gear is announced at most once in the life of the bike.
  int passed = 0;
  // The scan stops at the first threshold not passed, so the speeds must be in rising order. With
  // 10, 20 and 30, a speed of 25 passes two and gives gear 2.
  for (size_t i = 0; i < gearSpeeds.size(); ++i) {
    if (speed > float(gearSpeeds[i])) passed = int(i) + 1;
    else break;
  }
  if (passed > currentGear) currentGear = passed;
  if (currentGear != currentGearTemp) CurrntGearProperty(currentGear);
}

// --- the runner's view ---------------------------------------------------------------------------

const kick::PropertyTable* RivoBikeController::Properties() const {
  using F = kick::Fields<RivoBikeController>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<RivoBikeController>({
      F::Show("speed", [](const RivoBikeController& c) { return c.localBikeVelocity_.Magnitude(); }).Fixed(2),
      F::Show("forward", [](const RivoBikeController& c) { return c.localBikeVelocity_.z; }).Fixed(2),
      F::Field("bikeIsGrounded", &RivoBikeController::bikeIsGrounded),
      F::Field("isDoingWheelie", &RivoBikeController::isDoingWheelie),
      F::Field("isDoingBurnout", &RivoBikeController::isDoingBurnout_),
      F::Field("currentGear", &RivoBikeController::currentGear),
      F::Field("currentLeanAngle", &RivoBikeController::currentLeanAngle_).Fixed(2),
      F::Show("pos", [](const RivoBikeController& c) { return c.transform().position(); }).Fixed(2),
      // The heading of the rotator, 0 ... 360 degrees.
      F::Show("yaw",
              [](const RivoBikeController& c) {
                auto* rot = c.bikeReferences.Rotator.get();
                if (!rot) return 0.0f;
                Vector3 f = rot->forward();
                return Mathf::Repeat(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 360);
              })
          .Fixed(2),
  });
  return &table;
}
