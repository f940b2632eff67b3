// SpritePixels: a sprite's PNG decoded for the texture cache, without a
// window. Pictures larger than the layout allows (8192 pixels a side) or than
// 4096x4096 pixels in all are refused before any pixel is decoded, so a small
// damaged file can never ask for gigabytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kick::desktop {

struct SpritePixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // rows from the bottom up, as the UI's y axis runs
};

// The middle of a sliced sprite (inside `border`), when every row of it is
// one colour and the rows change evenly from its bottom to its top: then a
// stretched middle is exactly a quad shaded from `bottom` to `top`, drawn
// without a texture lookup per pixel (a software rasteriser pays for each).
// Colours are straight (not premultiplied) RGBA in 0..1.
struct MiddleRamp {
  float bottom[4], top[4];
};
bool FindMiddleRamp(const SpritePixels& pixels, float left, float bottom, float right, float top, MiddleRamp& out);

// False with `error` ("cannot be decoded (WHY)") when the bytes are not a
// picture this reader understands.
bool DecodeSpritePixels(std::string_view bytes, SpritePixels& out, std::string& error);

}  // namespace kick::desktop
