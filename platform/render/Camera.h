// Camera: a view into the scene. Field of view is vertical, in degrees; the
// camera looks along its transform's forward (+z). Screen points are pixels
// with the origin at the bottom left of the screen, viewport points are 0..1
// across the camera's rect; the z of either is the distance in front of the
// camera along its forward.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace kick {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Part of the screen a camera draws into, as fractions of the screen.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

// The six sides of a view volume, taken once from a view-projection to test
// many boxes: a box is outside when it lies wholly beyond one side
// (conservative, as culling should be).
struct ViewPlanes {
  Vector4 planes[6];  // a point p is inside a side when dot(plane, (p, 1)) >= 0
  static ViewPlanes Of(const Matrix4x4& viewProjection);
  bool Sees(const Bounds& b) const {
    for (const Vector4& p : planes) {
      // The box's corner farthest along the side's inward normal.
      float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
      float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
      if (d + r < 0) return false;
    }
    return true;
  }
};

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw in increasing depth; the highest ends on top
  Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  int cullingMask = -1;  // layers drawn (bit per layer)
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  ViewportRect rect;
  // Drawn into this texture instead of the screen, when set.
  RenderTexturePtr targetTexture;
  // Front faces seen as back faces (a camera reflected in a mirror).
  bool invertCulling = false;
  // Per layer, how far this camera draws its renderers, in metres from the
  // eye to the nearest point of each box; 0 draws them to the far plane.
  std::array<float, 32> layerCullDistances{};

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then creation).
  static std::vector<Camera*> allCameras();
  // Every live camera, enabled or not.
  static const std::vector<Camera*>& All();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height of the camera's rect, unless set
  void aspect(float value) { aspect_ = value; }
  void ResetAspect() { aspect_ = 0; }

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // A projection of one's own (an oblique near plane) until reset.
  void projectionMatrix(const Matrix4x4& m) { customProjection_ = true, projection_ = m; }
  void ResetProjectionMatrix() { customProjection_ = false; }
  // The projection whose near plane is the camera-space plane (nx, ny, nz, d).
  Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // True when some part of the box may be inside the view volume.
  bool SeesBounds(const Bounds& b) const { return BoundsInView(viewProjectionMatrix(), b); }
  // The same test against a view-projection computed once for many boxes.
  static bool BoundsInView(const Matrix4x4& viewProjection, const Bounds& b);
  bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

  std::string Describe() const override;

 private:
  float aspect_ = 0;
  bool customProjection_ = false;
  Matrix4x4 projection_;
};

}  // namespace kick
