// Sprites: the pictures UI images show, found by name as image files under
// the content folder ("sprites/NAME.png"). This side reads what layout needs
// (the picture's size in pixels and its 9-slice borders); a front end reads
// the pixels from the same file.
//
// Borders live in "sprites/borders.json": {"NAME": [left, bottom, right, top]}
// in pixels. A sprite name is a plain file name (letters, digits, spaces, '_', '-'),
// so content can never point outside the sprite folder. A missing or broken
// picture, or a bad name, logs one warning per name; the image then draws as
// its plain rectangle.
#pragma once

#include <filesystem>
#include <string>

namespace kick {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct SpriteInfo {
  std::string name;
  int width = 0, height = 0;  // pixels
  SpriteBorder border;
  std::filesystem::path file;
};

namespace Sprites {

// The sprite's description, read once and kept; null (after one warning)
// when the name is bad or the file is missing or not a PNG picture.
const SpriteInfo* Find(const std::string& name);

// The same picture at twice the pixels ("NAME_2x", its borders twice as
// wide), for a window where the canvas would draw a sprite pixel larger than
// a screen pixel; null, without a warning, when the sprite has none.
const SpriteInfo* Sharper(const std::string& name);
// Logs the one warning for a sprite whose pixels a front end could not read
// (a damaged file whose header looked right); later Finds return null.
void MarkUnreadable(const std::string& name, const std::string& why);

// Reads a PNG file's size from its header; false (with `error`) when the
// bytes are not a PNG picture.
bool ReadPngSize(const std::string& bytes, int& width, int& height, std::string& error);

// Forgets what was read and warned (tests, or content changed on disk).
void Clear();

}  // namespace Sprites

}  // namespace kick
