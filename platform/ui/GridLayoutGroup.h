// GridLayoutGroup: children in cells of `cellSize`, `spacing` apart, filled
// row by row from the box's top-left corner (inside its padding). Flexible
// fits as many columns as the box's width holds; FixedColumnCount and
// FixedRowCount set the columns or rows to `constraintCount`. A child with a
// RectTransform takes the cell's size; any other child is centred in its cell.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace kick {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns for `children` in a box of the given inner width.
  int Columns(int children, float innerWidth) const;

 protected:
  std::vector<Rect> Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const override;
};

}  // namespace kick
