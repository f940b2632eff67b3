#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/Format.h"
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

void WheelCollider::OnActiveChanged(bool active) {
  if (!active) {
    grounded_ = false;
    compression_ = 0;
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

void WheelCollider::Simulate(float dt, Rigidbody& body, Vector3 predicted, Vector3 predictedAngular, float sprungMass) {
  sprungMass_ = sprungMass;
  PhysicsWorld* world = PhysicsWorld::Find();
  const Transform& t = transform();
  const Vector3 up = t.up();
  const Vector3 top = t.TransformPoint(center_);
  const float travel = suspensionDistance_, r = radius_;
  const float reach = travel + r;

  PhysicsWorld::RayQuery q;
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
    hit_ = WheelHit{};
    SimulateAirborne(dt);
    return;
  }

  // Suspension.
  const float x = Mathf::Clamp(reach - ground.distance, 0, travel);
  const float before = grounded_ ? compression_ : 0;
  const float rate = (x - before) / dt;
  const float weight = sprungMass * Mathf::Max(0.0f, Vector3::Dot(-Physics::gravity(), up));
  float load = weight + spring_.spring * (x - (1 - spring_.targetPosition) * travel) + spring_.damper * rate;
  if (load < 0) load = 0;
  compression_ = x;
  grounded_ = true;

  // Tyre.
  const Vector3 n = ground.normal;
  Vector3 rolling = Quaternion::AngleAxis(steerAngle_, up) * t.forward();
  Vector3 forward = Vector3::ProjectOnPlane(rolling, n).Normalized();
  if (forward == Vector3::Zero()) forward = rolling;
  const Vector3 sideways = Vector3::Cross(n, forward).Normalized();
  const Vector3 p = ground.point;
  Vector3 v = predicted + Vector3::Cross(predictedAngular, p - body.worldCenterOfMass());
  if (Rigidbody* under = ground.rigidbody()) v -= under->GetPointVelocity(p);
  const float vx = Vector3::Dot(v, forward), vy = Vector3::Dot(v, sideways);
  const float inertia = 0.5f * mass_ * r * r;
  const float scale = Mathf::Max(std::fabs(vx), 1.0f);

  // The wheel's spin this step before the tyre acts: motor, brake, damping.
  float w = angularVelocity_ + motorTorque_ / inertia * dt;
  const float brake = brakeTorque_ / inertia * dt;
  w = std::fabs(w) <= brake ? 0 : w - Mathf::Sign(w) * brake;
  w *= Mathf::Clamp01(1 - dampingRate_ / inertia * dt);

  float fx = 0, fy = 0;
  const bool pushes = !body.isKinematic() && sprungMass > 0;
  if (pushes) {
    const float m = sprungMass;
    // The tyre force is solved with the slip it leaves at the end of the
    // step (implicitly), so a strong motor or brake cannot jump past the
    // curve's peak in one step, and a still wheel does not chatter.
    // Of two answers (gripping below the peak, or spinning past it) the
    // gripping one wins whenever the peak can carry it.
    auto solve = [&](float slipSpeed, float give, float peakSpeed, auto curveOfSpeed) {
      const float s = std::fabs(slipSpeed);
      auto excess = [&](float f) { return curveOfSpeed(s - f * give) * load - f; };
      float hi = s / give;
      float peak = Mathf::Clamp((s - peakSpeed) / give, 0, hi);
      float lo = 0;
      if (excess(peak) >= 0) lo = peak;
      else hi = peak;
      for (int i = 0; i < 24; ++i) {
        float f = 0.5f * (lo + hi);
        if (excess(f) > 0) lo = f;
        else hi = f;
      }
      return 0.5f * (lo + hi);
    };
    const float slipSpeed = w * r - vx;  // > 0: the tyre pushes the body forward
    const float giveX = dt * (1 / m + r * r / inertia);
    fx = solve(slipSpeed, giveX, forwardFriction_.extremumSlip * scale, [&](float s) {
           return forwardFriction_.Evaluate(s / scale) * forwardFriction_.stiffness;
         }) * (slipSpeed >= 0 ? 1.0f : -1.0f);
    const float giveY = dt / m;
    fy = -solve(vy, giveY, std::tan(Mathf::Min(sidewaysFriction_.extremumSlip, 1.5f)) * scale, [&](float s) {
           return sidewaysFriction_.Evaluate(std::atan(s / scale)) * sidewaysFriction_.stiffness;
         }) * (vy >= 0 ? 1.0f : -1.0f);
    const float peak = load * Mathf::Max(
        Mathf::Max(forwardFriction_.extremumValue, forwardFriction_.asymptoteValue) * forwardFriction_.stiffness,
        Mathf::Max(sidewaysFriction_.extremumValue, sidewaysFriction_.asymptoteValue) * sidewaysFriction_.stiffness);
    const float total = std::sqrt(fx * fx + fy * fy);
    if (total > peak && total > 0) fx *= peak / total, fy *= peak / total;
    body.AddForceAtPosition(up * load + forward * fx + sideways * fy, p + up * forceAppPointDistance_, ForceMode::Force);
    w -= fx * r / inertia * dt;
  } else {
    w = vx / r;  // carried by a moved body: rolls with the ground
  }
  angularVelocity_ = w;
  spinAngle_ = Mathf::Repeat(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360);

  // Slips as they stand at the end of the step.
  const float vxEnd = pushes ? vx + fx * dt / sprungMass : vx;
  const float vyEnd = pushes ? vy + fy * dt / sprungMass : vy;
  const float forwardSlip = (vxEnd - angularVelocity_ * r) / scale;
  const float sidewaysSlip = std::atan(vyEnd / scale);

  hit_.point = p;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.force = load;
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
