// Quaternion: a rotation. Left-handed, angles in degrees. Euler angles apply
// z (roll) first, then x (pitch), then y (yaw):
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)
// A positive yaw turns forward (0, 0, 1) toward right (1, 0, 0); a positive
// pitch tips the nose down. q and -q are the same rotation, and == says so.
#pragma once

#include "platform/Vector.h"

namespace kick {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion Euler(float x, float y, float z);
  // Identity for a zero axis; the axis need not be unit length.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as
  // it can be. Identity for a zero forward; when up is parallel to forward
  // the shortest turn from the world forward is used.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation turning the direction `from` onto `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend along the shorter arc; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Turns from toward to by at most maxDegrees; lands exactly on to.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);  // degrees in [0, 180]
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Degrees, each component in [0, 360); Euler(EulerAngles()) is the same rotation.
  Vector3 EulerAngles() const;
  Quaternion Normalized() const;  // identity when the length is (practically) zero
  void ToAngleAxis(float& degrees, Vector3& axis) const;
};

// a * b applies b first, then a.
// Inline: these two carry every transform and bike step.
inline Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}
// Same rotation: |dot| within 1e-6 of 1 (q and -q compare equal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace kick
