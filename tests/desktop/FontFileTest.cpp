#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "platform/ContentFolder.h"

namespace kick::test {
namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path FontInputs() { return ContentFolder::Get().parent_path() / "fuzz" / "corpus" / "font"; }

TEST(FontFile, TheSystemFontAndASmallFontBake) {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "tiny.ttf"}) {
    std::filesystem::path file = path[0] == '/' ? std::filesystem::path(path) : FontInputs() / path;
    if (!std::filesystem::exists(file)) continue;  // no system font on this machine
    desktop::Font font;
    std::string error;
    ASSERT_TRUE(font.LoadFromMemory(Bytes(file), error)) << file << ": " << error;
    EXPECT_GT(font.Measure("AB", 20), 0) << file;
    EXPECT_GT(font.LineHeight(20), 0) << file;
  }
}

// Fonts the glyph baker would read outside of (a contour of one point off
// the curve), recurse through without end (a composite glyph made of itself
// overflowed the stack), pack into a rectangle of negative width (a box
// inside out crashed the packer) or scale to infinite or out-of-range
// coordinates: each is refused with why.
TEST(FontFile, DamagedFontsAreRefusedWithTheReason) {
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"composite_cycle.ttf", "glyph 2: composite glyphs nested more than 8 deep"},
      {"points_outside_box.ttf", "glyph 1 has points outside its box"},
      {"zero_height.ttf", "ascent to descent of 0 font units"},
      {"no_metrics.ttf", "hhea: 0 metrics for 2 glyphs"},
      {"map_past_glyphs.ttf", "a character maps to glyph 7 of 2"},
      {"directory_past_end.ttf", "its table directory runs past the end of the file"},
      {"far_component.ttf", "glyph 2 places a component outside the coordinates a font holds"},
      {"box_inside_out.ttf", "glyph 1 has its box inside out"},
      {"one_point_off_curve.ttf", "glyph 1 has a contour of one point off the curve"},
  };
  for (const Case& c : cases) {
    desktop::Font font;
    std::string error;
    EXPECT_FALSE(font.LoadFromMemory(Bytes(FontInputs() / c.file), error)) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
    EXPECT_EQ(font.Measure("A", 20), 0) << c.file;
  }
  desktop::Font font;
  std::string error;
  EXPECT_FALSE(font.LoadFromMemory({'t', 'r', 'u', 'e'}, error));
  EXPECT_EQ(error, "not a font file");
}

}  // namespace
}  // namespace kick::test
