/*
 * Computes lengths, angles, blends and limited steps for the 2-, 3- and 4-component vectors whose
 * simple operators are inline in the header. Nothing here keeps state between calls; SmoothDamp
 * alone writes through an argument, the caller's velocity. The Vector2 and Vector3 blends clamp t
 * and pass it to their unclamped twins. Where a length is only compared, the squared length is
 * used, so the square root is taken only once a division needs it.
 */
#include "platform/Vector.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

namespace kick {

namespace {

// Below this length a direction is rounding noise, not a direction.
constexpr float kNormalizeThreshold = 1e-5f;

// NaN fails both comparisons and comes back as NaN.
float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

}  // namespace

// ---- Vector2 ----

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

// A NaN length fails the comparison as well, so it yields the zero vector like a too-short one.
Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  if (m > kNormalizeThreshold) return *this / m;
  return Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float sq = d.SqrMagnitude();
  // Equal points return here, before the division by zero below. The sign of maxDelta is tested
  // apart because squaring would lose it: a negative step falls through and moves away from
  // target. From (0, 0) to (3, 4) with maxDelta 2, 25 > 4, so the step ends at (1.2, 1.6).
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

// ---- Vector3 ----

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  if (m > kNormalizeThreshold) return *this / m;
  return Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < Mathf::Epsilon) return Zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (0, 2, 0) gives 8 /
  // 4 = 2, hence (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  float sq = planeNormal.SqrMagnitude();
  if (sq < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sq);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float sq = d.SqrMagnitude();
  if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // In double: the product of two squared lengths underflows a float long
  // before the vectors are too short to have a direction.
  double denominator = std::sqrt(double(from.SqrMagnitude()) * double(to.SqrMagnitude()));
  if (denominator < 1e-15) return 0;
  double c = std::clamp(double(Dot(from, to)) / denominator, -1.0, 1.0);
  return float(std::acos(c) * 180.0 / 3.14159265358979323846);
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float unsignedAngle = Angle(from, to);
  // The cross product is perpendicular to the turn, so its dot with axis gives the side. Forward
  // to right about up is +90, right to forward is -90. A side of exactly 0 keeps the angle
  // positive.
  float side = Dot(axis, Cross(from, to));
  return side < 0 ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float lengthA = a.Magnitude();
  float lengthB = b.Magnitude();
  // A vector this short has no direction to turn from or to, so blend in a straight line.
  if (lengthA <= kNormalizeThreshold || lengthB <= kNormalizeThreshold) return LerpUnclamped(a, b, t);
  Vector3 dirA = a / lengthA;
  Vector3 dirB = b / lengthB;
  float length = lengthA + (lengthB - lengthA) * t;
  float c = std::clamp(Dot(dirA, dirB), -1.0f, 1.0f);
  float theta = std::acos(c);
  // Nearly parallel directions have a cross product too short to serve as an axis; a normalised
  // straight blend is as good over so small an angle.
  if (theta < 1e-5f) return (dirA + (dirB - dirA) * t).Normalized() * length;
  Vector3 axis = Cross(dirA, dirB);
  if (axis.SqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular works; prefer turning about up.
    axis = Cross(dirA, Up());
    // dirA is itself vertical, so its cross with up vanishes too.
    if (axis.SqrMagnitude() < 1e-12f) axis = Cross(dirA, Right());
  }
  axis = axis.Normalized();
  // Rodrigues' rotation of dirA about axis by theta * t.
  float angle = theta * t;
  float s = std::sin(angle);
  float co = std::cos(angle);
  Vector3 rotated = dirA * co + Cross(axis, dirA) * s + axis * (Dot(axis, dirA) * (1 - co));
  return rotated * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Written as a negation so that a NaN deltaTime also returns here, with velocity untouched.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  Vector3 originalTarget = target;
  // Capping the gap caps the speed: maxSpeed 10 with smoothTime 0.5 lets the spring see at most 5
  // units. The target is then pulled in to match, while originalTarget stays for the arrival test
  // below.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  target = current - change;

  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;

  // Arrived or passed: settle on the target rather than swing back.
  if (Dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = Zero();
  }
  return output;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  // A zero vector never gets past this test for a real maxLength, so the division is by a nonzero
  // length.
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The normal must have unit length, since nothing divides by it: (1, -1, 0) off (0, 1, 0) gives
// (1, 1, 0).
Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}

// ---- Vector4 ----

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}

}  // namespace kick
