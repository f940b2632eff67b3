// ShadowRect: where on the screen a shape can lie inside the sun's shadow
// map. A software rasteriser pays for the shadow lookups on every pixel of
// a shape drawn with them, even where the map does not reach; a wide shape
// (the ground, a merged block of buildings) is drawn with them only inside
// this rectangle, and without them around it, for the same picture.
#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"

namespace kick::desktop {

// Framebuffer pixels [x0, x1) x [y0, y1), origin at the bottom left.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// The pixels of `viewport` where the part of `bounds` in front of the eye,
// and inside the clip volume of `volume` when one is given, can show through
// `viewProj`; grown by a pixel against rounding. Empty when no such part exists.
PixelRect ScreenRectOf(const Bounds& bounds, const Matrix4x4& viewProj, PixelRect viewport, const Matrix4x4* volume = nullptr);

// The parts of `outer` outside `inner`, as up to four bands written to `out`;
// returns how many.
int BandsAround(PixelRect outer, PixelRect inner, PixelRect out[4]);

}  // namespace kick::desktop
