#include "app/desktop/UiDrawOrder.h"

#include <algorithm>

namespace kick::desktop {

void OrderUiPieces(const std::vector<int>& keys, const std::vector<UiBox>& boxes, std::vector<size_t>& order,
                   std::vector<UiDraw>& draws) {
  const size_t n = std::min(keys.size(), boxes.size());
  order.clear();
  draws.clear();
  if (n == 0) return;
  // A piece's layer: over every earlier piece it overlaps, one above when the
  // keys differ, the same layer when they match (one draw keeps their order).
  std::vector<int> layer(n, 0);
  int top = 0;  // the highest layer so far: no piece goes higher than one above it
  for (size_t i = 0; i < n; ++i) {
    int l = 0;
    for (size_t j = i; j-- > 0 && l <= top;) {
      if (layer[j] + 1 <= l || !boxes[i].Overlaps(boxes[j])) continue;
      l = std::max(l, layer[j] + (keys[j] == keys[i] ? 0 : 1));
    }
    layer[i] = l;
    top = std::max(top, l);
  }
  // Layer by layer; within one, pieces of a key together (they overlap no
  // piece of another key there), the key the layer below ended with first
  // so that its draw goes on, the rest as they first came.
  std::vector<std::vector<size_t>> byLayer(static_cast<size_t>(top) + 1);
  for (size_t i = 0; i < n; ++i) byLayer[static_cast<size_t>(layer[i])].push_back(i);
  int lastKey = keys[byLayer[0].front()];
  std::vector<int> keyOrder;
  for (const auto& pieces : byLayer) {
    keyOrder.clear();
    bool carried = false;
    for (size_t i : pieces) {
      if (keys[i] == lastKey) carried = true;
      if (std::find(keyOrder.begin(), keyOrder.end(), keys[i]) == keyOrder.end()) keyOrder.push_back(keys[i]);
    }
    if (carried) std::stable_partition(keyOrder.begin(), keyOrder.end(), [&](int k) { return k == lastKey; });
    for (int k : keyOrder) {
      if (draws.empty() || draws.back().key != k) draws.push_back({k, order.size(), 0});
      for (size_t i : pieces)
        if (keys[i] == k) {
          order.push_back(i);
          ++draws.back().count;
        }
    }
    lastKey = draws.back().key;
  }
}

}  // namespace kick::desktop
