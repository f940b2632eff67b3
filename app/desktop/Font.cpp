#include "app/desktop/Font.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/desktop/FontFileCheck.h"

// The packer and the baker are compiled here, private to this file, so the
// sanitizer and fuzzing builds instrument them with the rest of the reader.
// Their asserts are off: FontFileCheck refuses, before they run, what they
// would assert on.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_assert(x) ((void)0)
#include <stb_truetype.h>

namespace kick::desktop {

namespace {
// The characters the game's texts use: ASCII, Latin-1, and typographic marks.
struct Range {
  int first, count;
};
// No count may exceed 96, the row length of Impl::chars, which is indexed by range and then by
// offset within it.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {8211, 20}, {8364, 1}};
constexpr int kRangeCount = static_cast<int>(sizeof(kRanges) / sizeof(kRanges[0]));
}  // namespace

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must live as
  // long as info is used.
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
  std::string error;
  return LoadFromMemory(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                        error);
}

bool Font::LoadFromMemory(std::vector<unsigned char> bytes, std::string& error) {
  impl_ = std::make_unique<Impl>();
  atlas_.clear();
  impl_->ttf = std::move(bytes);
  const std::vector<unsigned char>& ttf = impl_->ttf;
  if (ttf.size() < 64) return error = "not a font file", false;
  const long start = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  FontFileCheck check(ttf.data(), ttf.size(), start);
  if (!check.Tables(error)) return false;
  if (!stbtt_InitFont(&impl_->info, impl_->ttf.data(), static_cast<int>(start))) return error = "not a font this reader understands", false;
  if (!check.CharacterMap(static_cast<size_t>(impl_->info.index_map), error)) return false;
  std::vector<int> glyphs{0};
  for (const Range& r : kRanges)
    for (int c = r.first; c < r.first + r.count; ++c) glyphs.push_back(stbtt_FindGlyphIndex(&impl_->info, c));
  if (!check.Glyphs(glyphs, error)) return false;
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  // Small text reads the atlas's smaller mip levels, where one texel is the
  // average of up to kGlyphMargin texels across: glyphs lie that far apart,
  // or a glyph's neighbour shows beside it as a thin bar (after a K or a Y).
  // The white block sits in the last rows, as far from the glyphs.
  const int packHeight = kAtlasSize - 2 * kGlyphMargin;
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlasSize, packHeight, kAtlasSize, kGlyphMargin, nullptr))
    return error = "its glyphs cannot be packed", false;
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
// Descent is negative, so subtracting it adds the depth below the baseline.
float Font::LineHeight(float size) const { return (impl_->ascent - impl_->descent + impl_->lineGap) * size / kBakeSize; }

std::vector<char32_t> Font::DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A stray continuation byte or a sequence cut off by the end becomes one '?', and decoding
    // resumes at the next byte.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is é.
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
    // A space has already moved the pen above; it just needs no quad.
    if (cp == U' ') continue;
    // Flipping y makes the packer's lower edge y1 the quad's bottom, so t1 goes with it.
    out.push_back(GlyphQuad{x + q.x0 * k, baseline - q.y1 * k, x + q.x1 * k, baseline - q.y0 * k, q.s0, q.t1, q.s1, q.t0});
  }
}

}  // namespace kick::desktop
