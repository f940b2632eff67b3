// VerticalLayoutGroup: children stacked from the box's top down (inside its
// padding), each at its own height, `spacing` apart, against the left edge.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace kick {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

 protected:
  std::vector<Rect> Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const override;
};

}  // namespace kick
