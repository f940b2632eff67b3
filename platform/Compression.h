// Compression: zlib's deflate and a CRC-32, wrapped once. Used for files the
// game writes in bulk (replays), where a damaged file must be told apart
// from a good one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kick {

// A zlib stream of `bytes`.
std::string Deflate(std::string_view bytes);

// The bytes back; nullopt when the stream is damaged or does not inflate to
// exactly `expectedSize` bytes (the caller knows the size from its header, so
// a forged header cannot make it allocate without bound beyond that).
std::optional<std::string> Inflate(std::string_view stream, std::size_t expectedSize);

std::uint32_t Crc32(std::string_view bytes);

}  // namespace kick
