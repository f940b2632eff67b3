/*
 * Turns a box and a sprite's size into rectangles to draw, keeping nothing between calls. The
 * nine-piece path cuts each axis on its own into three spans with matching cuts in the sprite,
 * then pairs columns with rows, bottom row first.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>

namespace kick {

Rect PreserveAspectRect(Rect box, float spriteWidth, float spriteHeight) {
  if (spriteWidth <= 0 || spriteHeight <= 0 || box.width <= 0 || box.height <= 0) return box;
  // A 200x100 sprite in a 100x100 box has shape 2 against 1, so it keeps the full width, gets
  // height 50 and starts 25 above the bottom.
  float sprite = spriteWidth / spriteHeight, shape = box.width / box.height;
  Vector2 c = box.center();
  if (sprite > shape) {
    float h = box.width / sprite;
    return {box.x, c.y - h * 0.5f, box.width, h};
  }
  float w = box.height * sprite;
  return {c.x - w * 0.5f, box.y, w, box.height};
}

namespace {

// The three spans of one axis: start border, middle, end border (box units),
// and where they cut the sprite (fractions).
struct Axis {
  float at[4];
  float uv[4];
};

Axis Split(float start, float length, float spriteLength, float borderStart, float borderEnd, float unitsPerPixel) {
  float a = std::max(0.0f, borderStart) * unitsPerPixel, b = std::max(0.0f, borderEnd) * unitsPerPixel;
  // Borders of 30 and 10 in a length of 20 shrink by 0.5 to 15 and 5, leaving no middle. The
  // sprite cuts don't shrink, so whole corners are drawn squeezed.
  if (a + b > length && a + b > 0) {
    float k = length / (a + b);
    a *= k;
    b *= k;
  }
  float s = spriteLength > 0 ? spriteLength : 1;
  return {{start, start + a, start + length - b, start + length},
          {0, std::clamp(borderStart / s, 0.0f, 1.0f), std::clamp(1 - borderEnd / s, 0.0f, 1.0f), 1}};
}

}  // namespace

std::vector<SpriteQuad> SlicedQuads(Rect box, float spriteWidth, float spriteHeight, SpriteBorder border,
                                    float unitsPerPixel, bool fillCenter) {
  // Split needs a length that isn't negative, so a box with negative width or height is turned
  // round first.
  Rect b = Rect::MinMax(box.xMin(), box.yMin(), box.xMax(), box.yMax());
  Axis x = Split(b.x, b.width, spriteWidth, border.left, border.right, unitsPerPixel);
  Axis y = Split(b.y, b.height, spriteHeight, border.bottom, border.top, unitsPerPixel);
  std::vector<SpriteQuad> out;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      Rect r = Rect::MinMax(x.at[col], y.at[row], x.at[col + 1], y.at[row + 1]);
      if (r.width <= 0 || r.height <= 0) continue;
      out.push_back({r, Rect::MinMax(x.uv[col], y.uv[row], x.uv[col + 1], y.uv[row + 1])});
    }
  return out;
}

}  // namespace kick
