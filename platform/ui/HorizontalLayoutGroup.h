// HorizontalLayoutGroup: children in a row from the box's left edge (inside
// its padding), each at its own width, `spacing` apart, against the top.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace kick {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;

 protected:
  std::vector<Rect> Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const override;
};

}  // namespace kick
