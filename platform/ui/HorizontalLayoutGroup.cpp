/*
 * Lays children out in one pass, with a running x that carries each width and gap to the next.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace kick {

std::vector<Rect> HorizontalLayoutGroup::Slots(const Rect& box, const std::vector<Vector2>& sizes,
                                               bool& resize) const {
  resize = false;
  std::vector<Rect> out;
  float x = box.xMin() + padding.left;
  for (const Vector2& s : sizes) {
    // y is the bottom edge, so taller children reach further down.
    out.push_back({x, box.yMax() - padding.top - s.y, s.x, s.y});
    x += s.x + spacing;
  }
  return out;
}

}  // namespace kick
