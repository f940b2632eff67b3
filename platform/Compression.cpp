/*
 * Wraps zlib's one-call compress and uncompress, each working into a buffer sized beforehand, and
 * reports failure through the return value instead of throwing zlib codes at the caller.
 */
#include "platform/Compression.h"

#include <zlib.h>

#include <climits>

namespace kick {

std::string Deflate(std::string_view bytes) {
  uLongf bound = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(bound, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &bound, reinterpret_cast<const Bytef*>(bytes.data()),
                     static_cast<uLong>(bytes.size()), 6);
  // Even empty input gives a non-empty zlib stream, so an empty result can only mean failure.
  if (rc != Z_OK) return {};
  // compress2 replaced the bound with the length actually written.
  out.resize(bound);
  return out;
}

std::optional<std::string> Inflate(std::string_view stream, std::size_t expectedSize) {
  if (stream.size() > UINT_MAX || expectedSize > UINT_MAX) return std::nullopt;
  std::string out(expectedSize, '\0');
  uLongf size = static_cast<uLongf>(expectedSize);
  // One byte of room beyond the expected size tells "exactly" from "more".
  out.push_back('\0');
  size = static_cast<uLongf>(out.size());
  int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                      static_cast<uLong>(stream.size()));
  // With 10 expected, the buffer holds 11: a stream of 9 or 11 bytes fails the size test, and a
  // longer one fails in uncompress.
  if (rc != Z_OK || size != expectedSize) return std::nullopt;
  out.resize(size);
  return out;
}

std::uint32_t Crc32(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace kick
