/*
 * Checks the SHA-256 helper in two ways: its result for a table of texts must equal the stored
 * digests, and its output must have the fixed length and alphabet that such text comparisons rely
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Sha256.h"

namespace {

TEST(Sha256, Sha256Hex_MatchesKnownDigests) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"The quick brown fox jumps over the lazy dog",
       "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
      // Multi-byte UTF-8 is hashed byte for byte, not per character.
      {"Kickstand \xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8f\x8d",
       "8ef8b14a3876808e44d86c5970fa6a4d69ef82784803b98273ddac58e05fba38"},
      // An embedded NUL is part of the text, not its end.
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    // Names the failing text in the report, cut to 40 bytes so that the million-letter case does
    // not flood it.
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(kick::Sha256Hex(c.text), c.digest);
  }
}

TEST(Sha256, Sha256Hex_IsSixtyFourLowerCaseHexDigits) {
  std::string hex = kick::Sha256Hex("SavedGame");
  // 32 digest bytes give 64 digits; a leading zero digit must not be dropped.
  ASSERT_EQ(hex.size(), 64u);
  for (char ch : hex) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << ch;
}

}  // namespace
