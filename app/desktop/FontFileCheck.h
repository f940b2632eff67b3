// FontFileCheck: what a TrueType file must hold before the glyph baker reads
// it. The baker trusts every offset, count and glyph in the file, so a
// damaged or hostile font could make it read outside the file, recurse
// without end or work for minutes. This check walks the same structures with
// their bounds first: the table directory and the tables the baker reads
// (head, hhea, maxp, hmtx, loca, glyf, cmap), the character map the baker
// chose, and every glyph it will draw, with the components of composite
// glyphs (at most 8 deep, 64 components, a million points in all). A font
// that passes is read only inside its bytes; one that does not is refused
// with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kick::desktop {

class FontFileCheck {
 public:
  FontFileCheck(const unsigned char* data, size_t size, long fontStart);

  // The table directory and the tables the baker reads.
  bool Tables(std::string& error);
  // The character map subtable at `indexMap` (from the start of the file).
  bool CharacterMap(size_t indexMap, std::string& error);
  // The glyphs the baker draws (what the character map gives for each
  // character, and glyph 0 for the missing ones).
  bool Glyphs(const std::vector<int>& glyphs, std::string& error);

 private:
  struct Table {
    size_t offset = 0, length = 0;
    bool found = false;
  };
  // Every coordinate a glyph's outline holds once drawn (its points, and the
  // origin the baker stores with straight segments), in font units.
  struct Outline {
    uint64_t points = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]); }
  int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
  Table Find(const char* tag) const;
  bool Glyph(int glyph, int depth, Outline& out, std::string& error);
  bool SimpleGlyph(int glyph, size_t at, size_t length, int contours, Outline& out, std::string& error);
  bool CompositeGlyph(int glyph, size_t at, size_t length, int depth, Outline& out, std::string& error);

  const unsigned char* data_;
  size_t size_;
  long start_;
  Table loca_, glyf_;
  int numGlyphs_ = 0;
  int locFormat_ = 0;
  std::map<int, Outline> checked_;
};

}  // namespace kick::desktop
