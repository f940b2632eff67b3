#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kick {

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  if (s <= extremumSlip) {
    if (extremumSlip <= 0) return extremumValue;
    float t = s / extremumSlip;
    return extremumValue * t * (2 - t);  // rises steeply, arrives flat at the extremum
  }
  if (s < asymptoteSlip) {
    float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
  }
  return asymptoteValue;
}

WheelCollider::WheelCollider() : Collider(ColliderShape::Wheel) {}

void WheelCollider::radius(float r) {
  if (!(r >= kMinRadius)) {
    Log::Warning("WheelCollider radius " + FormatGeneral(r) + " is too small, using " + FormatGeneral(kMinRadius) +
                 " on '" + name() + "'");
    r = kMinRadius;
  }
  radius_ = r;
}

void WheelCollider::OnActiveChanged(bool active) {
  if (!active) {
    grounded_ = false;
    compression_ = 0;
    anchored_ = false;
  }
  Collider::OnActiveChanged(active);
}

Bounds WheelCollider::LocalBounds() const { return Bounds(center_, Vector3{2 * radius_, 2 * radius_, 2 * radius_}); }

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2 * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  Vector3 top = t.TransformPoint(center_);
  position = top - t.up() * (suspensionDistance_ - compression_);
  rotation = t.rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::Up()) * Quaternion::AngleAxis(spinAngle_, Vector3::Right());
}

void WheelCollider::SimulateAirborne(float dt) {
  const float inertia = 0.5f * mass_ * radius_ * radius_;
  angularVelocity_ += motorTorque_ / inertia * dt;
  float brake = brakeTorque_ / inertia * dt;
  angularVelocity_ = std::fabs(angularVelocity_) <= brake ? 0 : angularVelocity_ - Mathf::Sign(angularVelocity_) * brake;
  angularVelocity_ *= Mathf::Clamp01(1 - dampingRate_ / inertia * dt);
  spinAngle_ = Mathf::Repeat(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360);
}

namespace {

// The inverse of the mass a push along `dir` at `arm` from the centre of mass
// meets, counting that it also turns the body: 1/m + turning (arm x dir)·I⁻¹(arm x dir).
// Taken as this wheel's share of a push all the wheels make together (both
// parts over the share), which never underestimates the give, so a tyre or
// damper solved with it cannot overshoot. `turning` weighs the turning part:
// a tyre at speed is soft enough to be stable without it, and there the
// suspension holds the body's roll against it anyway.
struct BodyGive {
  BodyGive(const Rigidbody& body, float share) : toLocal(Quaternion::Inverse(body.rotation())), perShare(1 / share) {
    const Vector3 inertia = body.inertiaTensor();
    const RigidbodyConstraints c = body.constraints();
    inverseInertia = {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1 / inertia.x,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1 / inertia.y,
                      HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1 / inertia.z};
    inverseMass = 1 / body.mass();
  }
  float At(Vector3 arm, Vector3 dir, float turning = 1) const {
    const Vector3 l = toLocal * Vector3::Cross(arm, dir);
    const float turn = l.x * l.x * inverseInertia.x + l.y * l.y * inverseInertia.y + l.z * l.z * inverseInertia.z;
    return (inverseMass + turning * turn) * perShare;
  }
  Quaternion toLocal;
  Vector3 inverseInertia;
  float inverseMass = 0, perShare = 1;
};

constexpr float kMinShare = 0.05f;
// Below this contact speed (m/s) a tyre holds like static friction; the hold
// fades out by kHoldFadeSpeed.
constexpr float kHoldSpeed = 0.25f;
constexpr float kHoldFadeSpeed = 0.75f;
// The share of a held tyre's drift from where it stopped put right each step.
constexpr float kAnchorRecovery = 0.5f;
constexpr float kMaxAnchorDrift = 0.1f;  // metres
// The share of a bottomed-out tyre's squash put right each step.
constexpr float kBumpStopRecovery = 0.2f;

}  // namespace

void WheelCollider::Suspend(float dt, Rigidbody& body, float sprungMass) {
  sprungMass_ = sprungMass;
  PhysicsWorld* world = PhysicsWorld::Find();
  const Transform& t = transform();
  const Vector3 up = t.up();
  const Vector3 top = t.TransformPoint(center_);
  const float travel = suspensionDistance_, r = radius_;
  const float reach = travel + r;

  PhysicsWorld::RayQuery q;
  q.near = &near_;
  q.origin = top;
  q.direction = -up;
  q.maxDistance = reach;
  q.layerMask = Physics::GetLayerCollisionMask(gameObject().layer());
  q.hitTriggers = false;
  q.ignoreBody = &body;
  RaycastHit ground;
  if (!world || !world->Raycast(q, ground)) {
    grounded_ = false;
    compression_ = 0;
    anchored_ = false;
    hit_ = WheelHit{};
    SimulateAirborne(dt);
    return;
  }

  const bool pushes = !body.isKinematic() && body.mass() > 0;
  // A wheel that carries none of the weight (the centre of mass beyond it)
  // still springs and grips; its give is taken as if it carried a little.
  const float share = pushes ? Mathf::Clamp(sprungMass / body.mass(), kMinShare, 1) : 1;
  const Vector3 com = body.worldCenterOfMass();
  Rigidbody* under = ground.rigidbody();

  // Suspension. The damper reads the hub's own speed along the suspension
  // axis, so a wheel that lands, spawns at rest or gets a new travel is not
  // kicked by the jump in compression. Its force is held to what one step can
  // take out of that speed, so it cannot overshoot and diverge however stiff.
  const float squash = reach - ground.distance;  // past `travel` the suspension has bottomed out
  const float x = Mathf::Clamp(squash, 0, travel);
  Vector3 hubVelocity = body.GetPointVelocity(top);
  if (under) hubVelocity -= under->GetPointVelocity(ground.point);
  const float rate = -Vector3::Dot(hubVelocity, up);  // > 0: compressing
  const float weight = sprungMass * Mathf::Max(0.0f, Vector3::Dot(-Physics::gravity(), up));
  const BodyGive giveOf(body, share);
  const float hubMass = pushes ? 1 / giveOf.At(top - com, up) : 0;
  const float dissipable = hubMass * std::fabs(rate) / dt;
  float load = weight + spring_.spring * (x - (1 - spring_.targetPosition) * travel) +
               Mathf::Clamp(spring_.damper * rate, -dissipable, dissipable);
  if (squash > travel && pushes) {
    // Bottomed out (always, with no travel): the tyre stops the hub and
    // lifts it back out, so the wheel still carries the body.
    load += hubMass * (Mathf::Max(rate, 0.0f) / dt + kBumpStopRecovery * (squash - travel) / (dt * dt));
  }
  if (load < 0) load = 0;
  compression_ = x;
  grounded_ = true;
  contact_ = ground;
  hit_.force = load;
  if (pushes) body.AddForceAtPosition(up * load, ground.point + up * forceAppPointDistance_, ForceMode::Force);
}

void WheelCollider::Grip(float dt, Rigidbody& body, Vector3 predicted, Vector3 predictedAngular) {
  if (!grounded_) return;
  const RaycastHit& ground = contact_;
  const Transform& t = transform();
  const Vector3 up = t.up();
  const float r = radius_;
  const float load = hit_.force;
  const bool pushes = !body.isKinematic() && body.mass() > 0;
  const float share = pushes ? Mathf::Clamp(sprungMass_ / body.mass(), kMinShare, 1) : 1;
  const Vector3 com = body.worldCenterOfMass();
  Rigidbody* under = ground.rigidbody();
  const BodyGive giveOf(body, share);

  // Tyre: the body's motion it works on already has the suspension's pushes in.
  const Vector3 n = ground.normal;
  Vector3 rolling = Quaternion::AngleAxis(steerAngle_, up) * t.forward();
  Vector3 forward = Vector3::ProjectOnPlane(rolling, n).Normalized();
  if (forward == Vector3::Zero()) forward = rolling;
  const Vector3 sideways = Vector3::Cross(n, forward).Normalized();
  const Vector3 p = ground.point;
  Vector3 v = predicted + Vector3::Cross(predictedAngular, p - com);
  if (under) v -= under->GetPointVelocity(p);
  const float vx = Vector3::Dot(v, forward), vy = Vector3::Dot(v, sideways);
  const float inertia = 0.5f * mass_ * r * r;
  const float scale = Mathf::Max(std::fabs(vx), 1.0f);

  // The wheel's spin this step before the tyre and the brake act: motor, damping.
  float w = angularVelocity_ + motorTorque_ / inertia * dt;
  w *= Mathf::Clamp01(1 - dampingRate_ / inertia * dt);

  float fx = 0, fy = 0, giveX = 0, giveY = 0;
  float driftX = 0, driftY = 0;
  bool locked = false;
  if (pushes) {
    // The tyre force is solved with the slip it leaves at the end of the
    // step (implicitly), so a strong motor or brake cannot jump past the
    // curve's peak in one step, and a still wheel does not chatter.
    // Of two answers (gripping below the peak, or spinning past it) the
    // gripping one wins whenever the peak can carry it. Near standstill the
    // tyre also holds like static friction (up to the curve's peak), so a
    // parked car neither creeps nor walks.
    // At rest is judged by how the contact moves now, not by what this
    // step's pushes (gravity on a slope, the suspension's roll) would add.
    Vector3 now = body.GetPointVelocity(p);
    if (under) now -= under->GetPointVelocity(p);
    const float speed = Vector3::ProjectOnPlane(now, n).Magnitude();
    const float hold = 1 - Mathf::Clamp01((speed - kHoldSpeed) / (kHoldFadeSpeed - kHoldSpeed));
    // Fully held, the tyre also pulls back to where it stopped, so a slow
    // drift the step cannot see (a car on a bank) never adds up to a creep.
    if (hold >= 1 && !under) {
      // Farther than a hold ever drifts: the body was moved (a respawn), so
      // the hold starts again where it now stands.
      if (!anchored_ || (ground.point - anchor_).SqrMagnitude() > kMaxAnchorDrift * kMaxAnchorDrift)
        anchor_ = ground.point, anchored_ = true;
      const Vector3 drift = (ground.point - anchor_) * (kAnchorRecovery / dt);
      driftX = Vector3::Dot(drift, forward);
      driftY = Vector3::Dot(drift, sideways);
    } else {
      anchored_ = false;
    }
    auto peakOf = [](const WheelFrictionCurve& c) {
      return Mathf::Max(c.extremumValue, c.asymptoteValue) * c.stiffness;
    };
    // A hold gives way when the tyre cannot stop its own slip (the pull back
    // to the anchor aside).
    bool slid = false;
    auto givesWay = [&](float slipSpeed, float give, float peakValue) {
      if (std::fabs(slipSpeed) > give * hold * peakValue * load) slid = true;
    };
    auto solve = [&](float slipSpeed, float give, float peakSpeed, float peakValue, auto curveOfSpeed) {
      const float s = std::fabs(slipSpeed);
      const float stop = s / give;  // the force that leaves no slip
      const float held = Mathf::Min(stop, hold * peakValue * load);
      if (held >= stop) return held;
      auto excess = [&](float f) { return curveOfSpeed(s - f * give) * load - f; };
      float hi = stop;
      float peak = Mathf::Clamp((s - peakSpeed) / give, 0, hi);
      float lo = 0;
      const float atPeak = excess(peak);
      if (atPeak < 0) {
        // Past the peak the curve falls again and more than one force can
        // fit: halve the interval as always, so the same answer comes out.
        hi = peak;
        for (int i = 0; i < 24; ++i) {
          float f = 0.5f * (lo + hi);
          if (excess(f) > 0) lo = f;
          else hi = f;
        }
        return Mathf::Max(0.5f * (lo + hi), held);
      }
      // Gripping, the excess falls steadily from the peak to a full stop: one
      // root, found by false position halving the end that stays put
      // (Illinois), in a few evaluations.
      lo = peak;
      float over = atPeak, under = excess(hi);
      if (under >= 0) return Mathf::Max(hi, held);  // carries even with no slip left
      const float tolerance = 1e-5f * (load + 1);
      float f = 0.5f * (lo + hi);
      int kept = 0;
      for (int i = 0; i < 24; ++i) {
        f = (over * hi - under * lo) / (over - under);
        if (!(f > lo && f < hi)) f = 0.5f * (lo + hi);
        const float e = excess(f);
        if (std::fabs(e) <= tolerance) break;
        if (e > 0) {
          lo = f, over = e;
          if (kept == -1) under *= 0.5f;
          kept = -1;
        } else {
          hi = f, under = e;
          if (kept == 1) over *= 0.5f;
          kept = 1;
        }
      }
      return Mathf::Max(f, held);
    };
    auto forwardCurve = [&](float s) { return forwardFriction_.Evaluate(s / scale) * forwardFriction_.stiffness; };
    const float forwardPeak = peakOf(forwardFriction_);
    const float forwardPeakSpeed = forwardFriction_.extremumSlip * scale;
    // How much the body's turning counts: fully while the tyre holds (a
    // stop with no slip left must not overshoot, or a high centre of mass
    // makes cars jitter); half is enough for a sliding tyre at any
    // stiffness; past a few metres a second the tyre's own softness keeps
    // the solve stable and less is needed. Counting more than needed would
    // make the tyre give more than it does, as the suspension holds the
    // body's roll against it.
    const float turning = Mathf::Max(hold, Mathf::Min(0.5f, 1 / scale));
    giveX = dt * giveOf.At(p - com, forward, turning);
    auto freeWheel = [&](float spin) {
      const float slipSpeed = spin * r - vx;  // > 0: the tyre pushes the body forward
      return solve(slipSpeed, giveX + dt * r * r / inertia, forwardPeakSpeed, forwardPeak, forwardCurve) *
             (slipSpeed >= 0 ? 1.0f : -1.0f);
    };
    if (brakeTorque_ > 0) {
      // The brake locks the wheel when it can hold it still against the tyre
      // this step; otherwise it slows the spin by its full torque.
      const float vxHeld = vx + driftX;
      const float lockedForce =
          solve(-vxHeld, giveX, forwardPeakSpeed, forwardPeak, forwardCurve) * (vxHeld > 0 ? -1.0f : 1.0f);
      const float needed = inertia * w / dt - lockedForce * r;  // brake torque that keeps the wheel at rest
      if (std::fabs(needed) <= brakeTorque_) {
        givesWay(vx, giveX, forwardPeak);
        fx = lockedForce;
        w = 0;
        locked = true;
      } else {
        const float direction = needed > 0 ? 1.0f : -1.0f;
        w -= direction * brakeTorque_ / inertia * dt;
        fx = freeWheel(w);
        w -= fx * r / inertia * dt;
        if (w * direction < 0) w = 0;  // the brake never turns the wheel back
      }
    } else {
      fx = freeWheel(w);
      w -= fx * r / inertia * dt;
    }
    giveY = dt * giveOf.At(p - com, sideways, turning);
    const float tanPeak = std::tan(Mathf::Min(sidewaysFriction_.extremumSlip, 1.5f));
    const float vyHeld = vy + driftY;
    givesWay(vy, giveY, peakOf(sidewaysFriction_));
    fy = -solve(vyHeld, giveY, tanPeak * scale, peakOf(sidewaysFriction_), [&](float s) {
           return sidewaysFriction_.Evaluate(std::atan(s / scale)) * sidewaysFriction_.stiffness;
         }) * (vyHeld >= 0 ? 1.0f : -1.0f);
    const float peak = load * Mathf::Max(forwardPeak, peakOf(sidewaysFriction_));
    const float total = std::sqrt(fx * fx + fy * fy);
    if (total > peak && total > 0) {
      // Capped together: the wheel gets back the spin the cut force no longer takes.
      const float cut = peak / total;
      if (!locked) w += fx * (1 - cut) * r / inertia * dt;
      fx *= cut, fy *= cut;
    }
    // A hold that gave way starts again where the tyre comes to rest; a
    // rolling wheel's hold keeps only the sideways offset.
    if (slid) anchored_ = false;
    else if (anchored_ && !locked) anchor_ += forward * Vector3::Dot(p - anchor_, forward);
    body.AddForceAtPosition(forward * fx + sideways * fy, p + up * forceAppPointDistance_, ForceMode::Force);
  } else {
    w = vx / r;  // carried by a moved body: rolls with the ground
  }
  angularVelocity_ = w;
  spinAngle_ = Mathf::Repeat(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360);

  // Slips as they stand at the end of the step. Forward slip is measured
  // along the way the wheel travels: braking is positive and wheelspin
  // negative, rolling forwards or backwards.
  const float vxEnd = vx + (locked ? driftX : 0.0f) + fx * giveX;
  const float vyEnd = vy + driftY + fy * giveY;
  const float travelSign = std::fabs(vxEnd) > 1e-3f ? Mathf::Sign(vxEnd) : (w < 0 ? -1.0f : 1.0f);
  const float forwardSlip = (vxEnd - angularVelocity_ * r) * travelSign / Mathf::Max(std::fabs(vxEnd), 1.0f);
  const float sidewaysSlip = std::atan(vyEnd / scale);

  hit_.point = p;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = sidewaysSlip;
  hit_.collider_ = ground.collider_;
}

std::string WheelCollider::Describe() const {
  return std::string("isGrounded=") + (grounded_ ? "true" : "false") + " rpm=" + FormatGeneral(rpm()) +
         " motorTorque=" + FormatGeneral(motorTorque_) + " brakeTorque=" + FormatGeneral(brakeTorque_) +
         " steerAngle=" + FormatGeneral(steerAngle_) + " compression=" + FormatGeneral(compression_);
}

}  // namespace kick
