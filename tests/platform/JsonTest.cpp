/*
 * Checks that JSON nested deeper than kMaxJsonDepth yields an empty optional, and that brackets
 * inside strings don't count towards the depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"

namespace {

using namespace kick;

// Nested(2) gives "[[1]]", so depth is the exact number of open arrays.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, Parse_NestingBeyondTheLimitIsDamagedText_NotACrash) {
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)).has_value());
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1)).has_value());
  EXPECT_FALSE(ParseJson(Nested(100000)).has_value());
  EXPECT_FALSE(ParseJson(std::string(100000, '{')).has_value());  // cut short too
  // Brackets inside strings, escaped quotes included, are text, not nesting.
  std::string deepText = "{\"a\": \"\\\"" + std::string(1000, '[') + "\"}";
  auto parsed = ParseJson(deepText);
  ASSERT_TRUE(parsed.has_value());
  // The escaped quote decodes to one character, plus 1000 brackets.
  EXPECT_EQ((*parsed)["a"].get<std::string>().size(), 1001u);
}

}  // namespace
