#include "app/desktop/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace kick::desktop {

namespace {
// The characters the game's texts use: ASCII, Latin-1, and typographic marks.
struct Range {
  int first, count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {8211, 20}, {8364, 1}};
constexpr int kRangeCount = static_cast<int>(sizeof(kRanges) / sizeof(kRanges[0]));
}  // namespace

struct Font::Impl {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  stbtt_packedchar chars[kRangeCount][96]{};
  float ascent = 0, descent = 0, lineGap = 0;  // at the bake size
  bool loaded = false;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  impl_->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->ttf.size() < 64 || !stbtt_InitFont(&impl_->info, impl_->ttf.data(), stbtt_GetFontOffsetForIndex(impl_->ttf.data(), 0)))
    return false;
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  // Small text reads the atlas's smaller mip levels, where one texel is the
  // average of up to kGlyphMargin texels across: glyphs lie that far apart,
  // or a glyph's neighbour shows beside it as a thin bar (after a K or a Y).
  // The white block sits in the last rows, as far from the glyphs.
  const int packHeight = kAtlasSize - 2 * kGlyphMargin;
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlasSize, packHeight, kAtlasSize, kGlyphMargin, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 2, 2);
  for (int r = 0; r < kRangeCount; ++r)
    stbtt_PackFontRange(&pc, impl_->ttf.data(), 0, kBakeSize, kRanges[r].first, kRanges[r].count, impl_->chars[r]);
  stbtt_PackEnd(&pc);
  for (int y = kAtlasSize - kGlyphMargin; y < kAtlasSize; ++y)
    std::memset(&atlas_[static_cast<size_t>(y) * kAtlasSize], 255, kGlyphMargin);
  whiteU_ = (kGlyphMargin * 0.5f) / kAtlasSize;
  whiteV_ = (kAtlasSize - kGlyphMargin * 0.5f) / kAtlasSize;
  int a, d, g;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  float s = stbtt_ScaleForPixelHeight(&impl_->info, kBakeSize);
  impl_->ascent = a * s;
  impl_->descent = d * s;
  impl_->lineGap = g * s;
  impl_->loaded = true;
  return true;
}

float Font::Ascent(float size) const { return impl_->ascent * size / kBakeSize; }
float Font::Descent(float size) const { return impl_->descent * size / kBakeSize; }
float Font::LineHeight(float size) const { return (impl_->ascent - impl_->descent + impl_->lineGap) * size / kBakeSize; }

std::vector<char32_t> Font::DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0x7f >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

namespace {
bool Find(char32_t cp, int& range, int& index) {
  for (int r = 0; r < kRangeCount; ++r)
    if (static_cast<int>(cp) >= kRanges[r].first && static_cast<int>(cp) < kRanges[r].first + kRanges[r].count) {
      range = r;
      index = static_cast<int>(cp) - kRanges[r].first;
      return true;
    }
  return false;
}
}  // namespace

float Font::Measure(std::string_view utf8, float size) const {
  if (!impl_->loaded) return 0;
  float x = 0;
  for (char32_t cp : DecodeUtf8(utf8)) {
    int r, i;
    if (!Find(cp, r, i) && !Find(U'?', r, i)) continue;
    x += impl_->chars[r][i].xadvance;
  }
  return x * size / kBakeSize;
}

void Font::Layout(std::string_view utf8, float size, float x, float baseline, std::vector<GlyphQuad>& out) const {
  if (!impl_->loaded) return;
  const float k = size / kBakeSize;
  float penX = 0, penY = 0;  // at the bake size, y down as the packer has it
  for (char32_t cp : DecodeUtf8(utf8)) {
    int r, i;
    if (!Find(cp, r, i) && !Find(U'?', r, i)) continue;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(impl_->chars[r], kAtlasSize, kAtlasSize, i, &penX, &penY, &q, 0);
    if (cp == U' ') continue;
    out.push_back(GlyphQuad{x + q.x0 * k, baseline - q.y1 * k, x + q.x1 * k, baseline - q.y0 * k, q.s0, q.t1, q.s1, q.t0});
  }
}

}  // namespace kick::desktop
