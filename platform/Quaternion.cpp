#include "platform/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

namespace kick {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
// Two rotations whose |dot| is this close to 1 are the same rotation.
constexpr float kSameRotation = 1e-6f;

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// Folds degrees into [0, 360) without ever returning 360 or -0.
float Wrap360(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  float f = float(a);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

// Rotation matrix given by its three columns (right, up, forward) to quaternion.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  double m00 = r.x, m01 = u.x, m02 = f.x;
  double m10 = r.y, m11 = u.y, m12 = f.y;
  double m20 = r.z, m21 = u.z, m22 = f.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  if (trace > 0) {
    double s = 0.5 / std::sqrt(trace + 1.0);
    qw = 0.25 / s;
    qx = (m21 - m12) * s;
    qy = (m02 - m20) * s;
    qz = (m10 - m01) * s;
  } else if (m00 > m11 && m00 > m22) {
    double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion{float(qx), float(qy), float(qz), float(qw)}.Normalized();
}

}  // namespace

namespace {
// AngleAxis about a world axis: the axis is unit already, so no normalising
// (the same numbers AngleAxis gives, signed zeros included).
Quaternion AboutUnitAxis(float degrees, Vector3 n) {
  double half = double(degrees) * kDegToRad * 0.5;
  float s = float(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, float(std::cos(half))};
}
}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AboutUnitAxis(y, Vector3::Up()) * AboutUnitAxis(x, Vector3::Right()) * AboutUnitAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  double half = double(degrees) * kDegToRad * 0.5;
  float s = float(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, float(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-7f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Half turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < Mathf::Epsilon) return Identity();
  float inv = 1.0f / n;
  return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double d = Dot(a, b);
  if (d < 0) {  // the shorter arc goes to -b
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  double wa, wb;
  if (d > 0.9995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(std::min(d, 1.0));
    double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion q{float(a.x * wa + b.x * wb), float(a.y * wa + b.y * wb), float(a.z * wa + b.z * wb),
               float(a.w * wa + b.w * wb)};
  return q.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return q.Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (d > 1.0f - kSameRotation) return 0;
  return float(std::acos(double(d)) * 2.0 * kRadToDeg);
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  // Columns of the rotation matrix that matter: where forward, right and up end up.
  double fx = 2 * (qx * qz + qw * qy), fy = 2 * (qy * qz - qw * qx), fz = 1 - 2 * (qx * qx + qy * qy);
  double rx = 1 - 2 * (qy * qy + qz * qz), ry = 2 * (qx * qy + qw * qz), rz = 2 * (qx * qz - qw * qy);
  double uy = 1 - 2 * (qx * qx + qz * qz);
  // R = Ry * Rx * Rz gives forward = (sin y cos x, -sin x, cos y cos x).
  double sinX = std::clamp(-fy, -1.0, 1.0);
  double ex, ey, ez;
  if (std::fabs(sinX) < 0.999999) {
    ex = std::asin(sinX);
    ey = std::atan2(fx, fz);
    ez = std::atan2(ry, uy);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis,
    // so all of it goes into yaw.
    ex = sinX > 0 ? kPi / 2 : -kPi / 2;
    ey = std::atan2(-rz, rx);
    ez = 0;
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const {
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n < 1e-20) return Identity();
  // One division, not four: in double, scaling by the inverse is off from
  // dividing by far less than the floats' last bit.
  const double inv = 1.0 / n;
  return {float(x * inv), float(y * inv), float(z * inv), float(w * inv)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  double s = std::sqrt(std::max(0.0, 1.0 - double(q.w) * q.w));
  degrees = float(2.0 * std::acos(std::min(1.0, double(q.w))) * kRadToDeg);
  if (s < 1e-6) {
    axis = Vector3::Right();
    degrees = 0;
    return;
  }
  axis = {float(q.x / s), float(q.y / s), float(q.z / s)};
}

bool operator==(Quaternion a, Quaternion b) {
  return std::fabs(Quaternion::Dot(a, b)) > 1.0f - kSameRotation;
}

}  // namespace kick
