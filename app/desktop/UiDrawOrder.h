// UiDrawOrder: which of the UI's pieces share a draw, and in what order the
// draws go. The pieces come in painter's order, each with what it is drawn
// with (its key: texture, shader state and clip) and the screen box it can
// touch. A piece may go before earlier ones it does not overlap, so the
// pieces of one key gather into one draw, while any two that overlap keep
// their order: the picture is the one painter's order gives, in far fewer
// draws than one per element.
#pragma once

#include <cstddef>
#include <vector>

namespace kick::desktop {

// Screen pixels; boxes that only touch along an edge share no pixel.
struct UiBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const UiBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool operator==(const UiBox&) const = default;
};

// One draw: `count` pieces of one key, from `first` in the order.
struct UiDraw {
  int key = 0;
  size_t first = 0, count = 0;
};

// Fills `order` with every piece's index, in the order to draw them, and
// `draws` with the runs of it that share a key. keys.size() == boxes.size().
void OrderUiPieces(const std::vector<int>& keys, const std::vector<UiBox>& boxes, std::vector<size_t>& order,
                   std::vector<UiDraw>& draws);

}  // namespace kick::desktop
