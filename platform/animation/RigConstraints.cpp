// The four rig constraints' evaluation: plain geometry on world poses.
#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/animation/MultiParentConstraint.h"
#include "platform/animation/MultiRotationConstraint.h"
#include "platform/animation/TwoBoneIKConstraint.h"

namespace kick {

namespace {

float TotalWeight(const std::vector<WeightedTransform>& sources) {
  float w = 0;
  for (auto& s : sources)
    if (s.transform) w += std::max(0.0f, s.weight);
  return w;
}

float SafeAcos(float c) { return std::acos(Mathf::Clamp(c, -1.0f, 1.0f)); }

}  // namespace

Quaternion BlendRotations(const std::vector<WeightedTransform>& sources, bool& any) {
  float total = TotalWeight(sources);
  any = total > 0;
  Quaternion out = Quaternion::Identity();
  float acc = 0;
  for (auto& s : sources) {
    if (!s.transform || s.weight <= 0) continue;
    float w = s.weight;
    // Running slerp: each source pulls by its share of the weight so far.
    out = acc == 0 ? s.transform->rotation() : Quaternion::Slerp(out, s.transform->rotation(), w / (acc + w));
    acc += w;
  }
  return out;
}

Vector3 BlendPositions(const std::vector<WeightedTransform>& sources, bool& any) {
  float total = TotalWeight(sources);
  any = total > 0;
  Vector3 out;
  if (!any) return out;
  for (auto& s : sources)
    if (s.transform && s.weight > 0) out += s.transform->position() * (s.weight / total);
  return out;
}

void MultiParentConstraint::Evaluate(float rigWeight) {
  Transform* c = constrainedObject.get();
  if (!c) return;
  bool any = false;
  Vector3 p = BlendPositions(sourceObjects, any);
  if (!any) return;
  Quaternion q = BlendRotations(sourceObjects, any);
  if (maintainOffset) {
    if (!offsetTaken_) {
      offsetPosition_ = Quaternion::Inverse(q) * (c->position() - p);
      offsetRotation_ = Quaternion::Inverse(q) * c->rotation();
      offsetTaken_ = true;
    }
    p += q * offsetPosition_;
    q = q * offsetRotation_;
  }
  float w = Mathf::Clamp01(weight * rigWeight);
  c->SetPositionAndRotation(Vector3::Lerp(c->position(), p, w), Quaternion::Slerp(c->rotation(), q, w));
}

void MultiRotationConstraint::Evaluate(float rigWeight) {
  Transform* c = constrainedObject.get();
  if (!c) return;
  bool any = false;
  Quaternion q = BlendRotations(sourceObjects, any);
  if (!any) return;
  q = q * Quaternion::Euler(offset);
  c->rotation(Quaternion::Slerp(c->rotation(), q, Mathf::Clamp01(weight * rigWeight)));
}

void SolveTwoBoneIK(Transform& root, Transform& mid, Transform& tip, Vector3 goal, const Vector3* hintPoint,
                    float hintWeight) {
  Vector3 a = root.position(), b = mid.position(), c = tip.position();
  float lab = (b - a).Magnitude(), lbc = (c - b).Magnitude();
  if (lab < 1e-5f || lbc < 1e-5f) return;
  float lat = Mathf::Clamp((goal - a).Magnitude(), 1e-4f, (lab + lbc) * 0.9999f);

  // Bend the middle joint until root-to-tip is as long as root-to-goal.
  Vector3 bendAxis = Vector3::Cross(c - b, a - b);
  if (bendAxis.SqrMagnitude() < 1e-10f) {
    // Straight chain: fold the tip away from the hint (the knee then points
    // at it), else about the root's right axis. The axis must be square to
    // the lower bone for the bend to shorten the chain by the right amount.
    Vector3 d = (c - b).Normalized();
    Vector3 toward = hintPoint ? *hintPoint - a : root.rotation() * Vector3::Forward();
    Vector3 h = Vector3::ProjectOnPlane(toward, d);
    if (h.SqrMagnitude() < 1e-10f) h = Vector3::ProjectOnPlane(root.rotation() * Vector3::Forward(), d);
    bendAxis = h.SqrMagnitude() < 1e-10f ? root.rotation() * Vector3::Right() : -Vector3::Cross(d, h);
  }
  bendAxis = bendAxis.Normalized();
  float now = SafeAcos(Vector3::Dot((a - b).Normalized(), (c - b).Normalized()));
  float want = SafeAcos((lab * lab + lbc * lbc - lat * lat) / (2 * lab * lbc));
  // Turning (c - b) about cross(c - b, a - b) brings it toward (a - b): a
  // positive turn closes the joint, so opening it by (want - now) is negative.
  mid.rotation(Quaternion::AngleAxis(-(want - now) * Mathf::Rad2Deg, bendAxis) * mid.rotation());

  // Swing the whole chain so the tip lies on the line to the goal.
  c = tip.position();
  root.rotation(Quaternion::FromToRotation(c - a, goal - a) * root.rotation());

  // Turn the chain about that line so the middle joint faces the hint.
  if (hintPoint && hintWeight > 0) {
    Vector3 axis = (goal - a).Normalized();
    Vector3 m = Vector3::ProjectOnPlane(mid.position() - a, axis);
    Vector3 h = Vector3::ProjectOnPlane(*hintPoint - a, axis);
    if (m.SqrMagnitude() > 1e-8f && h.SqrMagnitude() > 1e-8f) {
      float angle = Vector3::SignedAngle(m, h, axis) * Mathf::Clamp01(hintWeight);
      root.rotation(Quaternion::AngleAxis(angle, axis) * root.rotation());
    }
  }
}

void TwoBoneIKConstraint::Evaluate(float rigWeight) {
  Transform *r = root.get(), *m = mid.get(), *t = tip.get(), *g = target.get();
  if (!r || !m || !t || !g) return;
  float w = Mathf::Clamp01(weight * rigWeight);
  Vector3 goal = Vector3::Lerp(t->position(), g->position(), w * Mathf::Clamp01(targetPositionWeight));
  Vector3 hintPoint = hint ? hint->position() : Vector3{};
  SolveTwoBoneIK(*r, *m, *t, goal, hint ? &hintPoint : nullptr, hintWeight * w);
  float rw = w * Mathf::Clamp01(targetRotationWeight);
  if (rw > 0) t->rotation(Quaternion::Slerp(t->rotation(), g->rotation(), rw));
}

void MultiAimConstraint::Evaluate(float rigWeight) {
  Transform* c = constrainedObject.get();
  if (!c) return;
  bool any = false;
  Vector3 p = BlendPositions(sourceObjects, any);
  if (!any) return;
  Vector3 aimNow = c->rotation() * aimAxis.Normalized();
  Vector3 want = p - c->position();
  if (want.SqrMagnitude() < 1e-10f) return;
  want = want.Normalized();
  float angle = Vector3::Angle(aimNow, want);
  float limit = std::max(std::fabs(minLimit), std::fabs(maxLimit));
  float turn = std::min(angle, limit) * Mathf::Clamp01(weight * rigWeight);
  if (turn < 1e-4f) return;
  Vector3 axis = Vector3::Cross(aimNow, want);
  if (axis.SqrMagnitude() < 1e-12f) return;
  Quaternion q = Quaternion::AngleAxis(turn, axis.Normalized()) * c->rotation();
  // Keep the up axis on the world-up side of the aim, as a head does.
  Vector3 aim = q * aimAxis.Normalized();
  Vector3 up = q * upAxis.Normalized();
  Vector3 wantUp = Vector3::ProjectOnPlane(Vector3::Up(), aim);
  Vector3 upNow = Vector3::ProjectOnPlane(up, aim);
  if (wantUp.SqrMagnitude() > 1e-8f && upNow.SqrMagnitude() > 1e-8f)
    q = Quaternion::AngleAxis(Vector3::SignedAngle(upNow, wantUp, aim), aim) * q;
  c->rotation(q);
}

}  // namespace kick
