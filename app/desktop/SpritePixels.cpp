#include "app/desktop/SpritePixels.h"

#include <algorithm>
#include <climits>

// The decoder is compiled here, private to this file, so the sanitizer and
// fuzzing builds instrument it with the rest of the reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace kick::desktop {

namespace {
constexpr int kLargestSide = 8192;
}

bool DecodeSpritePixels(std::string_view bytes, SpritePixels& out, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "cannot be decoded (empty or too large a file)";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    error = std::string("cannot be decoded (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) {
    error = "cannot be decoded (" + std::to_string(w) + "x" + std::to_string(h) + " pixels; 1 to 8192 a side)";
    return false;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("cannot be decoded (") + stbi_failure_reason() + ")";
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  out.width = w;
  out.height = h;
  out.rgba.resize(row * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels + static_cast<size_t>(h - 1 - y) * row, row, out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  stbi_image_free(pixels);
  return true;
}

}  // namespace kick::desktop
