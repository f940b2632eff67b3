// Matrix4x4: a 4x4 float matrix for cameras and drawing. Column-major (m[col
// * 4 + row]) so it uploads to OpenGL as is; points are columns, so A * B
// applies B first. Left-handed like the rest of the engine: the camera looks
// along +z in its own space.
#pragma once

#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace kick {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // View space to clip space: depth near..far maps to -1..1 (OpenGL), with w = view z.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  Matrix4x4 inverse() const;  // identity for a singular matrix
  Matrix4x4 transpose() const;

  Vector3 MultiplyPoint(Vector3 p) const;      // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine only
  Vector3 MultiplyVector(Vector3 v) const;     // no translation
  Vector4 Multiply(Vector4 v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace kick
