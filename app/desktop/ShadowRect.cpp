/*
 * Finds the pixel rectangle that a box can cover on screen, and cuts the rest of a larger
 * rectangle into bands. ScreenRectOf turns the box, the near plane and an optional clip volume
 * into half-spaces, has Corners intersect them, projects the corners and takes their extremes as
 * pixels. Extremes of corners suffice because the region is convex and lies in front of the eye.
 * BandsAround is plain integer arithmetic on two such rectangles and shares no state with the
 * rest.
 */
#include "app/desktop/ShadowRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"

namespace kick::desktop {

namespace {

struct Plane {
  double x, y, z, w;  // inside where x*px + y*py + z*pz + w >= 0; normal of unit length
  double At(const double* p) const { return x * p[0] + y * p[1] + z * p[2] + w; }
};

// Unit normals make At a true distance, so the tolerances in Corners mean the same for each plane.
// A plane with no direction becomes a constant: it either accepts every point or, with negative w,
// rejects every point and so empties the region.
Plane Normalised(Vector4 v) {
  const double n = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  if (n < 1e-12) return {0, 0, 0, v.w >= 0 ? 1.0 : -1.0};
  return {v.x / n, v.y / n, v.z / n, v.w / n};
}

// The corners of the convex region the planes enclose: every point where
// three of them meet that lies inside the others.
std::vector<std::array<double, 3>> Corners(const std::vector<Plane>& planes) {
  std::vector<std::array<double, 3>> corners;
  const size_t n = planes.size();
  // Tries every triple once: the seven planes used without a volume give 35. A corner shared by
  // more than three planes is pushed repeatedly, which does no harm to a minimum and maximum.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        const Plane &a = planes[i], &b = planes[j], &c = planes[k];
        // Cramer's rule on the three normals.
        const double bc[3] = {b.y * c.z - b.z * c.y, b.z * c.x - b.x * c.z, b.x * c.y - b.y * c.x};
        const double det = a.x * bc[0] + a.y * bc[1] + a.z * bc[2];
        // Near-zero means that two normals are parallel or all three lie in one plane, so there is
        // no single meeting point.
        if (std::fabs(det) < 1e-9) continue;
        const double ca[3] = {c.y * a.z - c.z * a.y, c.z * a.x - c.x * a.z, c.x * a.y - c.y * a.x};
        const double ab[3] = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        std::array<double, 3> p;
        for (int d = 0; d < 3; ++d) p[size_t(d)] = -(a.w * bc[d] + b.w * ca[d] + c.w * ab[d]) / det;
        // The small slack keeps a corner that rounding puts just outside one of its own three
        // planes.
        bool inside = true;
        for (const Plane& q : planes)
          if (q.At(p.data()) < -1e-3) {
            inside = false;
            break;
          }
        if (inside) corners.push_back(p);
      }
  return corners;
}

}  // namespace

PixelRect ScreenRectOf(const Bounds& bounds, const Matrix4x4& viewProj, PixelRect viewport, const Matrix4x4* volume) {
  std::vector<Plane> planes;
  const Vector3 lo = bounds.min(), hi = bounds.max();
  planes.push_back({1, 0, 0, -double(lo.x)});
  planes.push_back({-1, 0, 0, double(hi.x)});
  planes.push_back({0, 1, 0, -double(lo.y)});
  planes.push_back({0, -1, 0, double(hi.y)});
  planes.push_back({0, 0, 1, -double(lo.z)});
  planes.push_back({0, 0, -1, double(hi.z)});
  // In front of the near plane: what lies behind is never drawn, and there
  // the projection would be unbounded.
  planes.push_back(Normalised(ViewPlanes::Of(viewProj).planes[4]));
  if (volume)
    for (const Vector4& p : ViewPlanes::Of(*volume).planes) planes.push_back(Normalised(p));
  const auto corners = Corners(planes);
  if (corners.empty()) return {};
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (const auto& c : corners) {
    const Vector4 clip = viewProj.Multiply({float(c[0]), float(c[1]), float(c[2]), 1});
    // On the near plane itself w can round to nothing: the whole viewport then.
    if (clip.w <= 1e-6f) return viewport;
    const double nx = clip.x / clip.w, ny = clip.y / clip.w;
    x0 = std::min(x0, nx), x1 = std::max(x1, nx);
    y0 = std::min(y0, ny), y1 = std::max(y1, ny);
  }
  const double w = viewport.x1 - viewport.x0, h = viewport.y1 - viewport.y0;
  auto px = [&](double n) { return viewport.x0 + (n * 0.5 + 0.5) * w; };
  auto py = [&](double n) { return viewport.y0 + (n * 0.5 + 0.5) * h; };
  // Clamps while still a double, since casting a value beyond int's range is undefined.
  auto clampTo = [](double v, int a, int b) { return static_cast<int>(std::clamp(v, double(a), double(b))); };
  PixelRect r;
  // With a viewport 0 to 800 wide, -0.5 maps to 200 and becomes 199 after the extra pixel; 0.5
  // maps to 600 and becomes 601.
  r.x0 = clampTo(std::floor(px(x0)) - 1, viewport.x0, viewport.x1);
  r.x1 = clampTo(std::ceil(px(x1)) + 1, viewport.x0, viewport.x1);
  r.y0 = clampTo(std::floor(py(y0)) - 1, viewport.y0, viewport.y1);
  r.y1 = clampTo(std::ceil(py(y1)) + 1, viewport.y0, viewport.y1);
  return r.empty() ? PixelRect{} : r;
}

int BandsAround(PixelRect outer, PixelRect inner, PixelRect out[4]) {
  // Leaving early also keeps std::clamp from getting a low bound above its high one.
  if (outer.empty()) return 0;
  inner.x0 = std::clamp(inner.x0, outer.x0, outer.x1);
  inner.x1 = std::clamp(inner.x1, outer.x0, outer.x1);
  inner.y0 = std::clamp(inner.y0, outer.y0, outer.y1);
  inner.y1 = std::clamp(inner.y1, outer.y0, outer.y1);
  if (inner.empty()) {
    out[0] = outer;
    return 1;
  }
  int n = 0;
  // The first two bands span the full width, the last two only inner's rows, so none overlap.
  // Outer 0,0..100,100 and inner 20,30..60,70 give areas 3000, 3000, 800 and 1600, which is 10000
  // less inner's 1600.
  const PixelRect bands[4] = {{outer.x0, outer.y0, outer.x1, inner.y0},
                              {outer.x0, inner.y1, outer.x1, outer.y1},
                              {outer.x0, inner.y0, inner.x0, inner.y1},
                              {inner.x1, inner.y0, outer.x1, inner.y1}};
  for (const PixelRect& b : bands)
    if (!b.empty()) out[n++] = b;
  return n;
}

}  // namespace kick::desktop
