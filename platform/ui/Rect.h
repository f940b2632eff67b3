// Rect: an axis-aligned rectangle (x, y = bottom-left corner), in canvas
// units or screen pixels depending on who holds it. Edges count as inside,
// so a tap exactly on a button's border still hits it.
#pragma once

#include "platform/Vector.h"

namespace kick {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMin() const { return width < 0 ? x + width : x; }
  float yMin() const { return height < 0 ? y + height : y; }
  float xMax() const { return width < 0 ? x : x + width; }
  float yMax() const { return height < 0 ? y : y + height; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
  // Touching edges count as overlapping.
  bool Overlaps(const Rect& o) const {
    return xMin() <= o.xMax() && o.xMin() <= xMax() && yMin() <= o.yMax() && o.yMin() <= yMax();
  }
  static Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

}  // namespace kick
