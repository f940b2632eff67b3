// Where the renderer lets a wide shape take the shadow lookups: every point
// of the shape inside the light's box must land in that rectangle, or the
// picture loses shadows; what lies outside the box may fall anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/desktop/ShadowRect.h"
#include "platform/render/Matrix4x4.h"

using namespace kick;
using namespace kick::desktop;

namespace {

// The same 1280 by 720 is written out in StreetView and Covers, so a change of size has to be made
// in all three places.
const PixelRect kViewport{0, 0, 1280, 720};

// A camera 2 m above the ground at the origin, looking along +z.
Matrix4x4 StreetView() {
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 1280.0f / 720.0f, 0.3f, 1000);
  const Matrix4x4 view = Matrix4x4::TRS({0, 2, 0}, Quaternion::Identity(), Vector3::One()).inverse();
  return proj * view;
}

// The sun's box: 20 m across around a point 10 m ahead, from high up.
Matrix4x4 SunBox() {
  // This view only turns and does not move, so the box is placed by the limits given to Ortho.
  // They are measured from the point 10 m ahead as the sun sees it, reaching 40 m back towards the
  // sun and 20 m beyond the point.
  const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::LookRotation(Vector3{0.3f, -1, 0.4f}.Normalized(), Vector3::Forward())).inverse();
  const Vector3 f = view.MultiplyPoint3x4({0, 0, 10});
  return Matrix4x4::Ortho(f.x - 10, f.x + 10, f.y - 10, f.y + 10, f.z - 40, f.z + 20) * view;
}

// Tests the point in clip space, without dividing. A w of zero or less means the point is not in
// front of the eye; the other limits are the six sides of the view or box.
bool Inside(const Matrix4x4& clip, Vector3 p) {
  const Vector4 c = clip.Multiply({p.x, p.y, p.z, 1});
  return c.w > 0 && c.x >= -c.w && c.x <= c.w && c.y >= -c.w && c.y <= c.w && c.z >= -c.w && c.z <= c.w;
}

// Divides by w, so the point must have passed Inside for the same matrix first. Clip x of -w to w
// becomes 0 to 1280, which puts the middle of the view at 640. The edges count as covered.
bool Covers(PixelRect r, const Matrix4x4& viewProj, Vector3 p) {
  const Vector4 c = viewProj.Multiply({p.x, p.y, p.z, 1});
  const float x = (c.x / c.w * 0.5f + 0.5f) * 1280, y = (c.y / c.w * 0.5f + 0.5f) * 720;
  return x >= static_cast<float>(r.x0) && x <= static_cast<float>(r.x1) && y >= static_cast<float>(r.y0) && y <= static_cast<float>(r.y1);
}

}  // namespace

TEST(ShadowRect, EveryVisiblePointInsideTheBoxLandsInTheRectangle) {
  const Matrix4x4 vp = StreetView(), sun = SunBox();
  // The fixed seed repeats the same points on each run, so a failure can be reproduced.
  std::mt19937 rnd{7};
  auto range = [&rnd](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rnd); };
  struct Case {
    const char* what;
    Bounds bounds;
  };
  const Case cases[] = {
      {"ground reaching behind the eye", Bounds({0, 0, 0}, {2000, 0, 2000})},
      {"block beside the street", Bounds({12, 10, 30}, {16, 20, 40})},
      {"tall wall across the road", Bounds({0, 5, 14}, {30, 10, 1})},
  };
  for (const Case& c : cases) {
    const PixelRect all = ScreenRectOf(c.bounds, vp, kViewport);
    const PixelRect shaded = ScreenRectOf(c.bounds, vp, kViewport, &sun);
    // An empty rectangle would pass the area comparison below without proving anything.
    ASSERT_FALSE(shaded.empty()) << c.what;
    EXPECT_LE(shaded.area(), all.area()) << c.what;
    int tested = 0;
    // Points near the box, where the answer is decided.
    const Vector3 lo = Vector3::Max(c.bounds.min(), {-40, -40, -30}), hi = Vector3::Min(c.bounds.max(), {40, 40, 50});
    // The limits are cut down near the sun's box because points spread over 2000 m of ground would
    // hardly ever fall into it. The ground has no height, so its y range is 0 to 0 and each point
    // lies on the plane.
    for (int i = 0; i < 20000; ++i) {
      const Vector3 p{range(lo.x, hi.x), range(lo.y, hi.y), range(lo.z, hi.z)};
      if (!Inside(vp, p)) continue;
      EXPECT_TRUE(Covers(all, vp, p)) << c.what;
      // A point that is seen but lies outside the sun's box need only be in the full rectangle;
      // the narrowed one owes it nothing.
      if (!Inside(sun, p)) continue;
      ++tested;
      EXPECT_TRUE(Covers(shaded, vp, p)) << c.what << " at " << p.x << " " << p.y << " " << p.z;
    }
    // Without this a shape that no tested point shared with the box would pass unchecked.
    EXPECT_GT(tested, 0) << c.what;
  }
}

TEST(ShadowRect, NothingWhereTheShapeIsBehindTheEyeOrOutsideTheBox) {
  const Matrix4x4 vp = StreetView(), sun = SunBox();
  EXPECT_TRUE(ScreenRectOf(Bounds({0, 2, -30}, {4, 4, 4}), vp, kViewport).empty());
  // The block is in view but about 290 m past the middle of the sun's box. The next line repeats
  // the call without the box, which shows that the box alone empties the rectangle.
  EXPECT_TRUE(ScreenRectOf(Bounds({0, 0, 300}, {10, 10, 10}), vp, kViewport, &sun).empty());
  EXPECT_FALSE(ScreenRectOf(Bounds({0, 0, 300}, {10, 10, 10}), vp, kViewport).empty());
}

TEST(ShadowRect, BandsAndTheInnerRectangleTileTheOuterOne) {
  const PixelRect outer{0, 0, 100, 50};
  // In turn: wholly inside, across the full width at one edge, larger than the outer rectangle,
  // beside it, and without width. The first covers 800 of 5000 pixels, so its bands must add up to
  // 4200; the last two leave all 5000 to the bands.
  const PixelRect inners[] = {{20, 10, 60, 30}, {0, 0, 100, 20}, {-10, -10, 200, 200}, {150, 0, 180, 10}, {30, 10, 30, 40}};
  for (const PixelRect& inner : inners) {
    // The caller provides room for four bands, one for each side; the returned count says how many
    // were filled.
    PixelRect bands[4];
    const int n = BandsAround(outer, inner, bands);
    PixelRect clipped{std::max(inner.x0, outer.x0), std::max(inner.y0, outer.y0), std::min(inner.x1, outer.x1), std::min(inner.y1, outer.y1)};
    long long total = clipped.area();
    for (int i = 0; i < n; ++i) {
      total += bands[i].area();
      EXPECT_GE(bands[i].x0, outer.x0);
      EXPECT_LE(bands[i].x1, outer.x1);
      // No band overlaps the inner rectangle.
      const bool apart = bands[i].x1 <= clipped.x0 || bands[i].x0 >= clipped.x1 || bands[i].y1 <= clipped.y0 || bands[i].y0 >= clipped.y1;
      EXPECT_TRUE(clipped.empty() || apart);
    }
    EXPECT_EQ(total, outer.area()) << inner.x0 << "," << inner.y0;
  }
}
