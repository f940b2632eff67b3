// Vector: the engine's 2-, 3- and 4-component float vectors. Left-handed
// space: x right, y up, z forward. Plain values, copied freely; equality is
// exact (compare with a tolerance through Distance when that is what you mean).
// Normalising a vector of length 1e-5 or less yields the zero vector, so a
// bike standing still never produces a direction out of rounding noise.
#pragma once

namespace kick {

struct Vector2 {
  float x = 0, y = 0;

  float Magnitude() const;
  float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;  // zero vector when magnitude <= 1e-5
  void Normalize() { *this = Normalized(); }

  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static float Angle(Vector2 from, Vector2 to);  // unsigned, degrees
  static Vector2 Zero() { return {0, 0}; }
  static Vector2 One() { return {1, 1}; }
  static Vector2 Up() { return {0, 1}; }
  static Vector2 Down() { return {0, -1}; }
  static Vector2 Right() { return {1, 0}; }
  static Vector2 Left() { return {-1, 0}; }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
inline Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  float Magnitude() const;
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const;  // zero vector when magnitude <= 1e-5
  void Normalize() { *this = Normalized(); }

  // 0 = x, 1 = y, 2 = z; any other index reads z (callers index 0..2 only).
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Component of v along onNormal; zero when onNormal is (practically) zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // v minus its component along planeNormal; v unchanged when the normal is
  // shorter than the float epsilon.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Steps toward target by at most maxDelta; lands exactly on target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Unsigned angle in degrees, 0 when either vector is (practically) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle signed by which side of the plane through axis the turn goes.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Turns direction and blends length; t clamped to [0, 1].
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  // Critically damped spring toward target; velocity is the caller's state.
  // Never overshoots the target. A zero deltaTime leaves everything unchanged.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);

  static Vector3 Zero() { return {0, 0, 0}; }
  static Vector3 One() { return {1, 1, 1}; }
  static Vector3 Up() { return {0, 1, 0}; }
  static Vector3 Down() { return {0, -1, 0}; }
  static Vector3 Forward() { return {0, 0, 1}; }
  static Vector3 Back() { return {0, 0, -1}; }
  static Vector3 Right() { return {1, 0, 0}; }
  static Vector3 Left() { return {-1, 0, 0}; }
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// Screen points and touch positions are 2-D; world code often wants them as 3-D.
inline Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0}; }
inline Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  float Magnitude() const;
  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);  // t clamped to [0, 1]
  static Vector4 Zero() { return {0, 0, 0, 0}; }
  static Vector4 One() { return {1, 1, 1, 1}; }
};

inline Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline Vector4 operator*(float s, Vector4 a) { return a * s; }
inline Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
inline bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
inline bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace kick
