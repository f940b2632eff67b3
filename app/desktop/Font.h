// Font: one TrueType font baked once into a glyph atlas (grey levels, one
// byte a pixel) and laid out at any size by scaling the baked glyphs. The
// atlas keeps a block of white texels so solid shapes and text share one
// texture and one draw call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kick::desktop {

struct GlyphQuad {
  float x0, y0, x1, y1;  // y up: y0 is the bottom edge
  float u0, v0, u1, v1;
};

class Font {
 public:
  Font();
  ~Font();
  // False when the file is missing or not a font this reader understands.
  bool Load(const std::string& path);
  // The same from the file's bytes; false with `error` saying why.
  bool LoadFromMemory(std::vector<unsigned char> bytes, std::string& error);

  int atlasWidth() const { return kAtlasSize; }
  int atlasHeight() const { return kAtlasSize; }
  const std::vector<uint8_t>& atlas() const { return atlas_; }
  // Texture coordinates of a white texel.
  float whiteU() const { return whiteU_; }
  float whiteV() const { return whiteV_; }

  // Metrics at a pixel size (the font's line height from ascent to descent).
  float Ascent(float size) const;
  float Descent(float size) const;  // negative
  float LineHeight(float size) const;
  float Measure(std::string_view utf8, float size) const;  // width of one line
  // Glyph quads for one line with its baseline starting at (x, baseline), y up.
  void Layout(std::string_view utf8, float size, float x, float baseline, std::vector<GlyphQuad>& out) const;

  static std::vector<char32_t> DecodeUtf8(std::string_view utf8);

  // Texels of empty atlas between two glyphs (and around the white block);
  // the texture's mip levels stop where one texel would span more.
  static constexpr int kGlyphMargin = 8;
  static constexpr int kMaxMipLevel = 3;  // 2^3 = kGlyphMargin

 private:
  static constexpr int kAtlasSize = 2048;
  static constexpr float kBakeSize = 48;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<uint8_t> atlas_;
  float whiteU_ = 0, whiteV_ = 0;
};

}  // namespace kick::desktop
