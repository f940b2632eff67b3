/*
 * Keeps a registry of live cameras, answers lookups from it, and converts points between world,
 * viewport and screen. The constructor and destructor keep the registry in creation order, which
 * main() and allCameras() use to settle ties. A world point passes through the view matrix and
 * projection to viewport fractions, then through the rect to pixels; the way back rebuilds a
 * camera-space point from the field of view or orthographic size. Matrices are worked out from the
 * current fields on each call, apart from a custom projection.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/render/RenderSystem.h"
#if __has_include("platform/Screen.h")
#include "platform/Screen.h"
#define KICK_RENDER_HAS_SCREEN 1
#endif

namespace kick {

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}

// At least 1, because ScreenToViewportPoint divides by these sizes.
int ScreenWidth() {
#ifdef KICK_RENDER_HAS_SCREEN
  return std::max(1, Screen::width());
#else
  return 1920;
#endif
}
int ScreenHeight() {
#ifdef KICK_RENDER_HAS_SCREEN
  return std::max(1, Screen::height());
#else
  return 1080;
#endif
}
}  // namespace

Camera::Camera() {
  Registry().push_back(this);
  RenderSystem::Ensure();
}

Camera::~Camera() {
  auto& r = Registry();
  // remove keeps the order of the remaining cameras, so ties in main() and allCameras() do not
  // shift when one goes.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

Camera* Camera::main() {
  for (auto* c : Registry())
    if (c->isActiveAndEnabled() && !c->gameObject().IsDestroying() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (auto* c : Registry())
    if (c->isActiveAndEnabled() && !c->gameObject().IsDestroying()) out.push_back(c);
  // Stable, so equal depths stay in creation order: depths 0, 0, -1 come out as the -1 camera,
  // then the two others as they were made.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::pixelWidth() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : ScreenWidth();
  // Rounded to the nearest pixel: half of a 1921 wide target is 960.5 and gives 961. The floor of
  // 1 keeps aspect() from dividing by zero for an empty rect.
  return std::max(1, static_cast<int>(std::lround(rect.width * w)));
}
int Camera::pixelHeight() const {
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : ScreenHeight();
  return std::max(1, static_cast<int>(std::lround(rect.height * h)));
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The object's own scale is left out, so view-space z stays a distance in world units, as
  // WorldToViewportPoint returns it.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  // Keeps the depth range from collapsing: a near plane of 0 becomes 0.0001, and a far plane of 0
  // with near at 0.3 becomes 0.301.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), aspect(), n, f);
}

// The near plane swapped for the clip plane; the far plane is tilted to
// keep as much depth range as the old frustum corner allows.
Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& c) const {
  // Starts from the projection in force, so a custom one still set is the base that gets changed.
  Matrix4x4 m = projectionMatrix();
  Matrix4x4 inv = m.inverse();
  // The plane in clip space, to find the frustum corner opposite it.
  Matrix4x4 invT = inv.transpose();
  Vector4 cc = invT.Multiply(c);
  auto sgn = [](float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
  Vector4 q = inv.Multiply({sgn(cc.x), sgn(cc.y), 1, 1});
  Vector4 row4{m(3, 0), m(3, 1), m(3, 2), m(3, 3)};
  float cq = Vector4::Dot(c, q);
  // The far plane is w - z, here 2 * row4 - a * c, and a is chosen to make it pass through the
  // corner q. When q lies on the clip plane no such a exists, and the projection is returned
  // unchanged.
  if (std::fabs(cq) < 1e-12f) return m;
  float a = 2 * Vector4::Dot(row4, q) / cq;
  m(2, 0) = a * c.x - row4.x;
  m(2, 1) = a * c.y - row4.y;
  m(2, 2) = a * c.z - row4.z;
  m(2, 3) = a * c.w - row4.w;
  return m;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix().Multiply({view.x, view.y, view.z, 1});
  float w = clip.w;
  // A point level with the eye has no finite projection; the tiny w avoids dividing by zero. The z
  // returned is the view distance, negative behind the camera, not clip depth.
  if (std::fabs(w) < 1e-8f) w = 1e-8f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  float sw = static_cast<float>(ScreenWidth()), sh = static_cast<float>(ScreenHeight());
  return {(rect.x + v.x * rect.width) * sw, (rect.y + v.y * rect.height) * sh, v.z};
}

// Undoes ViewportToScreenPoint: with rect.x and rect.width 0.5 on a 1920 wide screen, pixel 1440
// gives (0.75 - 0.5) / 0.5 = 0.5. A rect without size counts as 1 to avoid dividing by zero.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  float sw = static_cast<float>(ScreenWidth()), sh = static_cast<float>(ScreenHeight());
  float w = rect.width > 0 ? rect.width : 1, h = rect.height > 0 ? rect.height : 1;
  return {(s.x / sw - rect.x) / w, (s.y / sh - rect.y) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // The point at distance v.z in front of the camera on the ray through (x, y).
  Vector3 local;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    local = {(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z};
  } else {
    // Half the view height at distance 1. With a 90 degree field of view and aspect 2, viewport
    // (1, 1) at z = 10 lands 20 right and 10 up.
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    local = {(v.x * 2 - 1) * t * aspect() * v.z, (v.y * 2 - 1) * t * v.z, v.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// Two points one unit apart in depth give the direction for both kinds of camera: orthographic
// rays come out parallel to forward, perspective ones fan out from the near plane.
Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

ViewPlanes ViewPlanes::Of(const Matrix4x4& vp) {
  // Clip space keeps -w <= x, y, z <= w; each bound is a plane of the rows.
  auto row = [&vp](int i) { return Vector4{vp(i, 0), vp(i, 1), vp(i, 2), vp(i, 3)}; };
  const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
  ViewPlanes v;
  // -w <= x is the same as dot(w + x, p) >= 0, and the other sides follow alike. The planes are
  // not normalised, which is enough for Sees, as it only looks at a sign.
  v.planes[0] = w + x;
  v.planes[1] = w - x;
  v.planes[2] = w + y;
  v.planes[3] = w - y;
  v.planes[4] = w + z;
  v.planes[5] = w - z;
  return v;
}

bool Camera::BoundsInView(const Matrix4x4& vp, const Bounds& b) { return ViewPlanes::Of(vp).Sees(b); }

std::string Camera::Describe() const {
  return "fieldOfView=" + FormatGeneral(fieldOfView) + " nearClipPlane=" + FormatGeneral(nearClipPlane) +
         " farClipPlane=" + FormatGeneral(farClipPlane) + " depth=" + FormatGeneral(depth) +
         " enabled=" + (enabled() ? "true" : "false");
}

}  // namespace kick
