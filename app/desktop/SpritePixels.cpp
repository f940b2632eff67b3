#include "app/desktop/SpritePixels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>

// The decoder is compiled here, private to this file, so the sanitizer and
// fuzzing builds instrument it with the rest of the reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace kick::desktop {

namespace {

constexpr int kLargestSide = 8192;
constexpr long long kLargestPicture = 4096LL * 4096;  // pixels: 64 MB decoded

uint32_t BigEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// What the decoder would trip over in the file's chunks, before it reads
// them: a chunk longer than the rest of the file (the decoder makes room for
// it first, gigabytes for a few bytes), or a picture-data chunk of no bytes
// before any other (the decoder copies it to a buffer it has not made yet, a
// null pointer, which the language does not allow even for no bytes).
// Empty when there is neither.
std::string ChunkProblem(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  bool pictureData = false;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian(b + at);
    const std::string_view type(bytes.data() + at + 4, 4);
    if (length > bytes.size() - at - 8) return "a chunk runs past the end of the file";
    if (type == "IDAT") {
      if (length == 0 && !pictureData) return "an empty picture data chunk";
      pictureData = true;
    }
    if (type == "IEND") break;
    at += 12 + static_cast<size_t>(length);
  }
  return {};
}

}  // namespace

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
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide || static_cast<long long>(w) * h > kLargestPicture) {
    error = "cannot be decoded (" + std::to_string(w) + "x" + std::to_string(h) +
            " pixels; 1 to 8192 a side, at most 4096x4096 in all)";
    return false;
  }
  if (std::string problem = ChunkProblem(bytes); !problem.empty()) {
    error = "cannot be decoded (" + problem + ")";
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

bool FindMiddleRamp(const SpritePixels& pixels, float left, float bottom, float right, float top, MiddleRamp& out) {
  const int x0 = static_cast<int>(std::ceil(left)), x1 = pixels.width - static_cast<int>(std::ceil(right));
  const int y0 = static_cast<int>(std::ceil(bottom)), y1 = pixels.height - static_cast<int>(std::ceil(top));
  if (x0 >= x1 || y0 >= y1 || pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) return false;
  auto at = [&](int x, int y, int c) {
    return static_cast<int>(pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + c]);
  };
  constexpr int kAcross = 2, kAlong = 3;  // in 255ths: what a viewer cannot tell apart
  for (int y = y0; y < y1; ++y)
    for (int x = x0 + 1; x < x1; ++x)
      for (int c = 0; c < 4; ++c)
        if (std::abs(at(x, y, c) - at(x0, y, c)) > kAcross) return false;
  const int last = y1 - 1;
  for (int y = y0; y < y1; ++y) {
    const float t = last > y0 ? static_cast<float>(y - y0) / static_cast<float>(last - y0) : 0;
    for (int c = 0; c < 4; ++c) {
      const float even = static_cast<float>(at(x0, y0, c)) + (static_cast<float>(at(x0, last, c)) - static_cast<float>(at(x0, y0, c))) * t;
      if (std::fabs(static_cast<float>(at(x0, y, c)) - even) > kAlong) return false;
    }
  }
  for (int c = 0; c < 4; ++c) {
    out.bottom[c] = static_cast<float>(at(x0, y0, c)) / 255.0f;
    out.top[c] = static_cast<float>(at(x0, last, c)) / 255.0f;
  }
  return true;
}

}  // namespace kick::desktop
