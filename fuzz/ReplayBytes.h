// ReplayBytes: a replay or ghost file from fuzz input. Files end with a CRC-32
// of everything before it, which a mutated input almost never matches; the
// input's last four bytes are replaced by the right sum (on inputs whose
// length is 7 more than a multiple of 16 they are left as they are, so the
// damaged-file path is fuzzed too).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Compression.h"

namespace kick::fuzz {

inline std::string WithReplayChecksum(std::string_view input) {
  std::string bytes(input);
  if (bytes.size() < 16 || bytes.size() % 16 == 7) return bytes;
  std::uint32_t crc = Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<size_t>(i)] = static_cast<char>((crc >> (8 * i)) & 0xff);
  return bytes;
}

}  // namespace kick::fuzz
