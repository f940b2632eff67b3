/*
 * Settles the column count first, then places each cell from its index alone.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace kick {

int GridLayoutGroup::Columns(int children, float innerWidth) const {
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (children + count - 1) / count);
    case Constraint::Flexible: break;
  }
  float step = cellSize.x + spacing.x;
  // Avoids dividing by zero or less; all children then share one row.
  if (step <= 0) return std::max(1, children);
  // The last column needs no gap, hence the added spacing: width 320, cells 100, spacing 10 give
  // 330 / 110 = 3. The 1e-4 absorbs rounding just below a whole number.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)));
}

std::vector<Rect> GridLayoutGroup::Slots(const Rect& box, const std::vector<Vector2>& sizes, bool& resize) const {
  resize = true;
  int n = static_cast<int>(sizes.size());
  int columns = Columns(n, box.width - padding.left - padding.right);
  float left = box.xMin() + padding.left, top = box.yMax() - padding.top;
  std::vector<Rect> out;
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    float x = left + static_cast<float>(col) * (cellSize.x + spacing.x);
    float yTop = top - static_cast<float>(row) * (cellSize.y + spacing.y);
    out.push_back({x, yTop - cellSize.y, cellSize.x, cellSize.y});
  }
  return out;
}

}  // namespace kick
