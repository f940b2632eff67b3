// Layers: 32 named layers and the masks built from them. Unnamed layers have
// an empty name. The physics layer matrix lives with the physics module.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kick {

struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;

  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  static LayerMask Nothing() { return {0u}; }
  static void SetLayerName(int layer, std::string name);  // project setting
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace kick
