// Sha256: the SHA-256 digest of text, as the save file's fingerprint uses it.
// The text's bytes are hashed as they are (the game's strings are UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace kick {

// 64 lower-case hexadecimal digits, two per digest byte, in digest order.
std::string Sha256Hex(std::string_view utf8);

}  // namespace kick
