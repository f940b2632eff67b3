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

// False with `error` ("cannot be decoded (WHY)") when the bytes are not a
// picture this reader understands.
bool DecodeSpritePixels(std::string_view bytes, SpritePixels& out, std::string& error);

}  // namespace kick::desktop
