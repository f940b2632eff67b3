/*
 * Pins down how JSON text is parsed and dumped: the nesting limit, a round trip that keeps number
 * kinds and member order, and the handling of bytes that are not UTF-8. Parsing reports damaged
 * text as an empty optional, while dumping replaces bad bytes and still produces output.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"

namespace {

using namespace kick;

// Wraps inner in depth pairs of brackets, so Nested(2) gives [[1]]. A negative depth would convert
// to a huge size.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, Parse_NestingBeyondTheLimitIsDamagedText_NotACrash) {
  // The limit is inclusive: exactly kMaxJsonDepth levels parse, one more is refused.
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)).has_value());
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1)).has_value());
  EXPECT_FALSE(ParseJson(Nested(100000)).has_value());
  EXPECT_FALSE(ParseJson(std::string(100000, '{')).has_value());  // cut short too
  // Brackets inside strings, escaped quotes included, are text, not nesting.
  std::string deepText = "{\"a\": \"\\\"" + std::string(1000, '[') + "\"}";
  auto parsed = ParseJson(deepText);
  ASSERT_TRUE(parsed.has_value());
  // One unescaped quote plus 1000 brackets makes 1001 characters.
  EXPECT_EQ((*parsed)["a"].AsString().size(), 1001u);
}

TEST(Json, ParseThenDump_GivesTheSameText_KindsAndMemberOrderKept) {
  // A record as the save file writes it: members in declaration order, whole
  // numbers, floats, one beyond int64, booleans, null, nested lists.
  const std::string text = R"({
    "zeta": 1,
    "alpha": -42,
    "big": 18446744073709551615,
    "volume": 0.3,
    "on": true,
    "none": null,
    "name": "Street Cub",
    "bikes": [
        {
            "tires": [
                true,
                false
            ]
        }
    ],
    "empty": {}
})";
  auto parsed = ParseJson(text);
  ASSERT_TRUE(parsed.has_value());
  // The default dump indents by four spaces, so the literal's layout must match exactly.
  EXPECT_EQ(DumpJson(*parsed), text);
  EXPECT_EQ(DumpJson(*parsed, -1),
            R"({"zeta":1,"alpha":-42,"big":18446744073709551615,"volume":0.3,"on":true,"none":null,"name":"Street Cub",)"
            R"("bikes":[{"tires":[true,false]}],"empty":{}})");
  const Json& j = *parsed;
  EXPECT_EQ(j.Members().front().first, "zeta");
  EXPECT_EQ(j.Find("alpha")->AsInteger(), -42);
  // 18446744073709551615 is 2^64 - 1, too large for int64: still an integer by kind, but AsInteger
  // yields nothing.
  EXPECT_FALSE(j.Find("big")->AsInteger().has_value());
  EXPECT_TRUE(j.Find("big")->IsInteger());
  EXPECT_FALSE(j.Find("volume")->IsInteger());
  EXPECT_EQ((*j.Find("bikes"))[0].Find("tires")->size(), 2u);
  EXPECT_TRUE((*j.Find("bikes"))[5].IsNull());  // past the end
  EXPECT_EQ(j.Find("missing"), nullptr);
}

TEST(Json, TextThatIsNotUtf8_IsWrittenWithReplacementsRatherThanThrowing) {
  Json record = Json::Object();
  record["name"] = "caf\xe9";
  // A lone 0xE9 is an incomplete UTF-8 sequence and becomes U+FFFD, encoded as EF BF BD.
  EXPECT_EQ(DumpJson(record, -1), "{\"name\":\"caf\xef\xbf\xbd\"}");
  EXPECT_EQ(DumpJson(Json("\xff"), -1), "\"\xef\xbf\xbd\"");
}

}  // namespace
