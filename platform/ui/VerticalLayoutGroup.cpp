/*
 * Stacks slots downward; with the inner top at 90, height 20 and spacing 5, slots start at y 70
 * and 45.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace kick {

std::vector<Rect> VerticalLayoutGroup::Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const {
  resize = false;
  std::vector<Rect> out;
  float y = box.yMax() - padding.top;
  for (const Vector2& s : sizes) {
    out.push_back({box.xMin() + padding.left, y - s.y, s.x, s.y});
    y -= s.y + spacing;
  }
  return out;
}

}  // namespace kick
