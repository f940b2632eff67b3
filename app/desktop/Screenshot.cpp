/*
 * Reads the bound framebuffer's pixels, turns them upright, makes them opaque and writes them as a
 * PNG. A separate helper finds a file name that isn't taken; the caller passes it on as the path.
 */
#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/desktop/GlApi.h"

namespace kick::desktop {

bool SaveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Rows must follow each other without padding, as the buffer's size and the row copies assume.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows go bottom-up, a PNG's top-down.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  // With height 3, output row 0 comes from row 2, row 1 from itself and row 2 from row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height - 1 - y) * row], row);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
  return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

std::string FreeScreenshotName(const std::string& stem, const std::function<bool(const std::string&)>& exists) {
  // The caller's test replaces the disk lookup when given. The error_code overload doesn't throw;
  // a lookup that fails counts as not taken.
  auto taken = [&](const std::string& name) {
    if (exists) return exists(name);
    std::error_code ec;
    return std::filesystem::exists(name, ec);
  };
  std::string name = stem + ".png";
  for (int n = 2; taken(name); ++n) name = stem + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace kick::desktop
