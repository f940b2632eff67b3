/*
 * Adds in 64 bits, where the sum of two ints cannot overflow, then clamps: 2147483647 + 5 stays
 * 2147483647.
 */
#include "shell/SaturatingAdd.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int SaturatingAdd(int balance, int amount) {
  std::int64_t sum = std::int64_t{balance} + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
