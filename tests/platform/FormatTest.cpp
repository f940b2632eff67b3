// The number texts of the HUD, results and menus. All formats here round
// half away from zero; Mathf::Round (half to even) is tested with the math.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Format.h"

using namespace kick;

// The sign is settled after rounding, so -0.4 becomes a plain "0", not "-0". Rounding also comes
// before grouping: 999.5 rounds up to 1000 and only then gains its comma.
TEST(Format, N0_GroupsThousandsAndRoundsHalfAwayFromZero) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {1234567, "1,234,567"}, {-1500, "-1,500"}, {0, "0"},         {999, "999"},
      {1000, "1,000"},        {999.5, "1,000"},  {2.5, "3"},       {-2.5, "-3"},
      {1.4999, "1"},          {-0.4, "0"},       {123456789012.0, "123,456,789,012"},
      {100000, "100,000"},    {1234.5f, "1,235"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
  EXPECT_EQ(FormatN(1234.567, 2), "1,234.57");
}

TEST(Format, Pad2_AtLeastTwoDigits) {
  struct Case { double value; const char* text; };
  // Padding counts digits, not the sign: -5 gives "-05", three characters, while -12 is already
  // wide enough. It works on the rounded number, so 9.4 becomes 9 and then "09".
  const Case cases[] = {
      {5, "05"}, {0, "00"}, {123, "123"}, {59.5, "60"}, {4.5, "05"},
      {9.4, "09"}, {-5, "-05"}, {-0.3, "00"}, {-12, "-12"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPad2(c.value), c.text) << c.value;
}

TEST(Format, ZeroDot_RoundedIntegerWithoutPoint) {
  struct Case { double value; const char* text; };
  // -0.5 and -0.2 sit on either side of the sign rule: the first rounds away to "-1", the second
  // rounds to zero and loses its minus.
  const Case cases[] = {{59.6, "60"}, {59.4, "59"}, {0.5, "1"}, {1.5, "2"}, {2.5, "3"}, {-0.5, "-1"}, {0, "0"}, {-0.2, "0"}};
  for (const auto& c : cases) EXPECT_EQ(Format0Dot(c.value), c.text) << c.value;
  EXPECT_EQ(Format0Dot(59.6) + " FPS", "60 FPS");
}

TEST(Format, Fixed_ExactDecimalsMidpointsAwayFromZero) {
  struct Case { double value; int decimals; const char* text; };
  // 1.005f is stored slightly below 1.005, yet "1.01" is expected, so rounding the exact binary
  // value would fail here.
  const Case cases[] = {
      {3.14159, 2, "3.14"}, {0.125, 2, "0.13"},   {-0.125, 2, "-0.13"}, {2.5, 0, "3"},
      {1.005f, 2, "1.01"},  {0.1f, 1, "0.1"},     {1, 2, "1.00"},       {-0.001, 2, "0.00"},
      {9.995, 2, "10.00"},  {12345.678, 1, "12345.7"}, {0.05f, 1, "0.1"}, {7, 0, "7"},
      {1e-7, 3, "0.000"},   {123.456, 5, "123.45600"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
}

TEST(Format, General_ShortestRoundTrip) {
  struct Case { float value; const char* text; };
  // Size alone does not pick the exponent form: 1e7f turns into "1E+07" while the larger 12345678
  // stays in plain digits.
  const Case cases[] = {
      {1.5f, "1.5"},    {0.1f, "0.1"},       {3, "3"},          {1e-7f, "1E-07"},   {-2.25f, "-2.25"},
      {100, "100"},     {0, "0"},            {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {1234567, "1234567"},
      {1e7f, "1E+07"},  {12345678, "12345678"}, {1.5e10f, "1.5E+10"}, {-0.0f, "0"},   {0.3f, "0.3"},
      {1.0f / 3, "0.33333334"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text);
  // Every text reads back as the same float.
  for (float v : {0.1f, 1.0f / 3, 123.456f, 9.99e-5f, 3.4e38f, 1.17549435e-38f}) {
    // The comparison is exact, so one digit too few fails: "0.3333333" reads back as the float
    // below 1.0f / 3.
    EXPECT_EQ(std::stof(FormatGeneral(v)), v) << FormatGeneral(v);
  }
}

TEST(Format, NonFiniteValues) {
  EXPECT_EQ(FormatN0(NAN), "NaN");
  // The word replaces the whole number, so the two decimals asked for add nothing.
  EXPECT_EQ(FormatFixed(INFINITY, 2), "Infinity");
  EXPECT_EQ(FormatGeneral(-INFINITY), "-Infinity");
}
