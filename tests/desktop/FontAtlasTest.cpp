#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/Font.h"

namespace kick::desktop {
namespace {

// Small text reads the atlas's mip levels, where a texel averages its
// neighbours: a glyph must have empty atlas around it for as far as the
// levels reach, or the glyph packed beside it shows as a thin bar ("BACK|").
TEST(FontAtlas, EveryGlyphHasEmptyAtlasAroundItAsFarAsTheMipLevelsReach) {
  Font font;
  if (!font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu Sans";
  const int w = font.atlasWidth(), h = font.atlasHeight();
  const auto& atlas = font.atlas();
  ASSERT_GE(Font::kGlyphMargin, 1 << Font::kMaxMipLevel);
  std::string text;
  for (char c = '!'; c <= '~'; ++c) text += c;
  std::vector<GlyphQuad> quads;
  font.Layout(text, 48, 0, 0, quads);
  ASSERT_EQ(quads.size(), text.size());
  const int m = Font::kGlyphMargin;
  for (size_t g = 0; g < quads.size(); ++g) {
    const GlyphQuad& q = quads[g];
    // The glyph's texels (v runs down the atlas: v1 is the top row).
    const int x0 = static_cast<int>(std::floor(q.u0 * w)), x1 = static_cast<int>(std::ceil(q.u1 * w));
    const int y0 = static_cast<int>(std::floor(q.v1 * h)), y1 = static_cast<int>(std::ceil(q.v0 * h));
    int foreign = 0;
    for (int y = std::max(0, y0 - m); y < std::min(h, y1 + m); ++y)
      for (int x = std::max(0, x0 - m); x < std::min(w, x1 + m); ++x) {
        const bool own = x >= x0 && x < x1 && y >= y0 && y < y1;
        if (!own && atlas[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] != 0) ++foreign;
      }
    EXPECT_EQ(foreign, 0) << "glyph '" << text[g] << "' has " << foreign << " lit texels of another glyph within "
                          << m << " texels";
  }
  // The white block stays white down to the last mip level: it is that large.
  const int wx = static_cast<int>(font.whiteU() * static_cast<float>(w));
  const int wy = static_cast<int>(font.whiteV() * static_cast<float>(h));
  for (int y = std::max(0, wy - m / 2); y < std::min(h, wy + m / 2); ++y)
    for (int x = std::max(0, wx - m / 2); x < std::min(w, wx + m / 2); ++x)
      EXPECT_EQ(atlas[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)], 255);
}

}  // namespace
}  // namespace kick::desktop
