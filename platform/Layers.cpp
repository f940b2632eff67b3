/*
 * Maps layer names to indexes and back, and builds bit masks from names. All calls share one
 * table, filled on first use, so SetLayerName affects later lookups, while masks already built
 * keep their bits.
 */
#include "platform/Layers.h"

#include <array>

namespace kick {

namespace {
// The engine's built-in layers, then the project's own from 8 on.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Player";
    n[9] = "Ground";
    n[10] = "IgnoreCollision";
    n[11] = "Traffic";
    n[12] = "Bike";
    n[13] = "Wheel";
    n[14] = "Trigger";
    n[15] = "Ragdoll";
    n[16] = "Obstacle";
    n[17] = "AI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& names = Names();
  // When two layers share a name, the lowest index wins; an empty name gives -1 rather than an
  // unnamed layer.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask{0};
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit; "Water" and "Ground" give 1<<4 | 1<<9 = 0x210.
    if (l >= 0) mask.value |= 1u << l;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

}  // namespace kick
