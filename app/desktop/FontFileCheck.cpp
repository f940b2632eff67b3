/*
 * Checks a TrueType font's bytes step by step, each step reading only what earlier ones have
 * bounded. Tables must succeed first: it fills the glyph count, the location format and the loca
 * and glyf positions that Glyphs relies on, while CharacterMap needs only the bytes. Glyphs sends
 * each glyph to Glyph, which finds its outline and hands it to SimpleGlyph or CompositeGlyph; the
 * latter calls Glyph again for its components. Glyphs that pass are remembered in checked_ with
 * their extent and point count, which enclosing composites build on. The first failure ends the
 * walk with its reason in error.
 */
#include "app/desktop/FontFileCheck.h"

#include <algorithm>
#include <cmath>

namespace kick::desktop {

namespace {

constexpr int kMaxDepth = 8;
constexpr int kMaxComponents = 64;
constexpr uint64_t kMaxPoints = 1 << 20;
// Below this height (ascent to descent, in font units) the baker's scale for
// its 48-pixel glyphs would grow past what its integer pixel boxes hold.
constexpr int kMinHeight = 64;
// Coordinates the baker keeps in 16 bits.
constexpr double kLargestCoordinate = 32767;

std::string TagName(const char* tag) { return std::string("table ") + tag; }

}  // namespace

// Only the pointer is kept, so the bytes must outlive this object. A negative fontStart is stored
// as it is and refused by Tables.
FontFileCheck::FontFileCheck(const unsigned char* data, size_t size, long fontStart)
    : data_(data), size_(size), start_(fontStart) {}

// Does no bounds checks: Tables calls it only once the whole directory is known to fit. An absent
// tag gives a Table whose found is false.
FontFileCheck::Table FontFileCheck::Find(const char* tag) const {
  // The first entry of that tag, as the baker finds it.
  const size_t start = static_cast<size_t>(start_);
  const size_t count = U16(start + 4);
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = start + 12 + 16 * i;
    if (std::equal(tag, tag + 4, data_ + entry)) return {U32(entry + 8), U32(entry + 12), true};
  }
  return {};
}

bool FontFileCheck::Tables(std::string& error) {
  // The comma form used throughout sets the message and then returns false.
  if (start_ < 0 || !Has(static_cast<size_t>(start_), 12)) return error = "not a font file", false;
  const size_t start = static_cast<size_t>(start_);
  const size_t count = U16(start + 4);
  if (!Has(start + 12, 16 * count)) return error = "its table directory runs past the end of the file", false;
  // Every entry is checked, including tables not used here, so whatever Find returns already lies
  // inside the file.
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = start + 12 + 16 * i;
    if (!Has(U32(entry + 8), U32(entry + 12)))
      return error = TagName(std::string(reinterpret_cast<const char*>(data_ + entry), 4).c_str()) + " lies outside the file",
             false;
  }
  struct Need {
    const char* tag;
    size_t length;
    Table* into;
  };
  Table head, hhea, maxp, hmtx, cmap;
  // The lengths cover the fixed fields read below: head to offset 50, hhea to 34, maxp to 4.
  // Tables marked 0 are measured further down, once the glyph count is known.
  const Need needs[] = {{"head", 54, &head}, {"hhea", 36, &hhea}, {"maxp", 6, &maxp}, {"hmtx", 0, &hmtx},
                        {"loca", 0, &loca_}, {"glyf", 0, &glyf_}, {"cmap", 4, &cmap}};
  for (const Need& n : needs) {
    *n.into = Find(n.tag);
    if (!n.into->found) return error = TagName(n.tag) + " is missing (only TrueType outlines are read)", false;
    if (n.into->length < n.length) return error = TagName(n.tag) + " is too short", false;
  }
  locFormat_ = U16(head.offset + 50);
  if (locFormat_ > 1) return error = "unknown glyph location format " + std::to_string(locFormat_), false;
  numGlyphs_ = U16(maxp.offset + 4);
  if (numGlyphs_ < 1) return error = "no glyphs", false;
  // Descent is normally negative, so subtracting it adds: 1900 - (-500) = 2400.
  const int height = S16(hhea.offset + 4) - S16(hhea.offset + 6);
  if (height < kMinHeight) return error = "ascent to descent of " + std::to_string(height) + " font units", false;
  const size_t longMetrics = U16(hhea.offset + 34);
  if (longMetrics < 1 || longMetrics > static_cast<size_t>(numGlyphs_))
    return error = "hhea: " + std::to_string(longMetrics) + " metrics for " + std::to_string(numGlyphs_) + " glyphs", false;
  // Long metrics take 4 bytes and each remaining glyph 2: 100 glyphs with 98 long metrics need 392
  // + 4 = 396 bytes.
  if (hmtx.length < 4 * longMetrics + 2 * (static_cast<size_t>(numGlyphs_) - longMetrics))
    return error = "table hmtx is too short for its glyphs", false;
  // One entry more than there are glyphs, because a glyph ends where the next entry starts.
  if (loca_.length < (static_cast<size_t>(numGlyphs_) + 1) * (locFormat_ ? 4 : 2))
    return error = "table loca is too short for its glyphs", false;
  const size_t maps = U16(cmap.offset + 2);
  if (cmap.length < 4 + 8 * maps) return error = "table cmap is too short for its encodings", false;
  return true;
}

bool FontFileCheck::CharacterMap(size_t at, std::string& error) {
  if (!Has(at, 4)) return error = "its character map lies outside the file", false;
  const int format = U16(at);
  auto outside = [&error] { return error = "its character map runs past the end of the file", false; };
  switch (format) {
    case 0:
      // The map states its own length; the floor of 6 still demands its header when that length is
      // smaller.
      return Has(at, std::max<size_t>(U16(at + 2), 6)) || outside();
    case 6:
      return (Has(at, 10) && Has(at + 10, 2 * size_t{U16(at + 8)})) || outside();
    case 12:
    case 13:
      // The count is a full 32 bits, so the product is formed in 64: 400,000,000 groups would wrap
      // in 32.
      return (Has(at, 16) && Has(at + 16, 12 * uint64_t{U32(at + 12)})) || outside();
    case 4: {
      if (!Has(at, 14)) return outside();
      const size_t segX2 = U16(at + 6), segments = segX2 / 2;
      if (segments == 0 || segX2 % 2) return error = "its character map has no segments", false;
      // Four arrays of 2 bytes per segment, plus 2 bytes of padding between the end codes and the
      // start codes.
      if (!Has(at + 14, 8 * segments + 2)) return outside();
      // The baker's binary search trusts the search fields: they must be the
      // ones the segment count gives.
      size_t range = 1, selector = 0;
      while (range * 2 <= segments) range *= 2, ++selector;
      // For 39 segments segX2 is 78, range 32 and selector 5, so the fields must hold 64, 5 and
      // 14.
      if (U16(at + 8) != 2 * range || U16(at + 10) != selector || U16(at + 12) != segX2 - 2 * range)
        return error = "its character map's search fields do not match its segments", false;
      for (size_t i = 0; i < segments; ++i) {
        const size_t end = U16(at + 14 + 2 * i), first = U16(at + 16 + segX2 + 2 * i);
        const size_t rangeOffsetAt = at + 16 + 3 * segX2 + 2 * i;
        const size_t rangeOffset = U16(rangeOffsetAt);
        // A zero offset means the glyph is computed without an array lookup, and a segment ending
        // before it starts holds no characters.
        if (rangeOffset == 0 || end < first) continue;
        // The offset counts from its own position, and the segment's last character reads
        // farthest. For characters 65 to 90 with offset 10, the 2 bytes at 10 + 50 = 60 must
        // exist.
        if (!Has(rangeOffsetAt + rangeOffset + 2 * (end - first), 2)) return outside();
      }
      return true;
    }
    default:
      return error = "character map format " + std::to_string(format) + " is not read", false;
  }
}

bool FontFileCheck::Glyphs(const std::vector<int>& glyphs, std::string& error) {
  for (int g : glyphs) {
    // Must come before Glyph, which indexes loca without a check; Tables sized loca for numGlyphs_
    // glyphs only.
    if (g < 0 || g >= numGlyphs_)
      return error = "a character maps to glyph " + std::to_string(g) + " of " + std::to_string(numGlyphs_), false;
    Outline outline;
    if (!Glyph(g, 0, outline, error)) return false;
  }
  return true;
}

bool FontFileCheck::Glyph(int glyph, int depth, Outline& out, std::string& error) {
  if (auto it = checked_.find(glyph); it != checked_.end()) return out = it->second, true;
  const std::string name = "glyph " + std::to_string(glyph);
  // A glyph enters checked_ only when finished, so a composite that contains itself is never found
  // there and this limit ends its recursion.
  if (depth > kMaxDepth) return error = name + ": composite glyphs nested more than 8 deep", false;
  const size_t g = static_cast<size_t>(glyph);
  // The short format stores half the byte offset: 150 means byte 300.
  const size_t from = locFormat_ ? U32(loca_.offset + 4 * g) : 2 * size_t{U16(loca_.offset + 2 * g)};
  const size_t to = locFormat_ ? U32(loca_.offset + 4 * g + 4) : 2 * size_t{U16(loca_.offset + 2 * g + 2)};
  Outline outline;
  // Equal offsets mean a glyph with no outline, such as a space; it passes with an empty extent.
  if (from != to) {
    if (from > to || to > glyf_.length || to - from < 10) return error = name + " lies outside table glyf", false;
    const size_t at = glyf_.offset + from, length = to - from;
    const int contours = S16(at);
    // The packer sizes the glyph's picture by the box it states; a box turned
    // inside out makes a rectangle of negative width, which the packer walks
    // off the end of its list for.
    if (S16(at + 2) > S16(at + 6) || S16(at + 4) > S16(at + 8)) return error = name + " has its box inside out", false;
    if (contours > 0 && !SimpleGlyph(glyph, at, length, contours, outline, error)) return false;
    if (contours < 0 && !CompositeGlyph(glyph, at, length, depth, outline, error)) return false;
  }
  checked_[glyph] = outline;
  out = outline;
  return true;
}

// Works in passes: contour ends, flags, coordinate sizes, then the points themselves. Each pass
// confirms the bytes the next one reads.
bool FontFileCheck::SimpleGlyph(int glyph, size_t at, size_t length, int contours, Outline& out, std::string& error) {
  const std::string name = "glyph " + std::to_string(glyph);
  const size_t n = static_cast<size_t>(contours);
  // 10 bytes of header, 2 for each contour's end and 2 for the instruction length.
  if (length < 12 + 2 * n) return error = name + " is cut short", false;
  for (size_t i = 1; i < n; ++i)
    if (U16(at + 10 + 2 * i) <= U16(at + 8 + 2 * i)) return error = name + ": its contours' ends go backwards", false;
  // Ends are the index of each contour's last point, and they rise strictly, so the last one gives
  // the total: ends 3 and 7 make 8 points.
  const size_t points = size_t{U16(at + 8 + 2 * n)} + 1;
  // Skips the instructions. This may already lie past length; the flag loop runs at least once and
  // catches it.
  size_t p = 12 + 2 * n + U16(at + 10 + 2 * n);
  // Flags, with their repeats, then how many bytes each coordinate takes.
  std::vector<uint8_t> flags;
  flags.reserve(points);
  while (flags.size() < points) {
    if (p >= length) return error = name + " is cut short", false;
    const uint8_t f = data_[at + p++];
    size_t repeat = 1;
    if (f & 8) {
      if (p >= length) return error = name + " is cut short", false;
      // The byte counts extra copies: 3 gives four equal flags in all.
      repeat += data_[at + p++];
    }
    for (size_t r = 0; r < repeat && flags.size() < points; ++r) flags.push_back(f);
  }
  // A contour of one point that is off the curve makes the baker read the
  // point after it, which past the last contour is outside its outline.
  for (size_t c = 0; c < n; ++c) {
    const size_t first = c == 0 ? 0 : size_t{U16(at + 8 + 2 * c)} + 1;
    if (first == U16(at + 10 + 2 * c) && !(flags[first] & 1))
      return error = name + " has a contour of one point off the curve", false;
  }
  // A coordinate takes one byte when its short bit is set, none when it repeats the previous
  // value, otherwise two.
  size_t xBytes = 0, yBytes = 0;
  for (uint8_t f : flags) {
    xBytes += (f & 2) ? 1 : (f & 16) ? 0 : 2;
    yBytes += (f & 4) ? 1 : (f & 32) ? 0 : 2;
  }
  if (p + xBytes + yBytes > length) return error = name + " is cut short", false;
  // The points, kept in 16 bits as the baker keeps them, must lie in the box
  // the glyph states: the baker sizes its picture by that box.
  const int xMin = S16(at + 2), yMin = S16(at + 4), xMax = S16(at + 6), yMax = S16(at + 8);
  // All x values are stored before the first y, hence two cursors. The length test above covers
  // both, so the loop reads without checks.
  size_t xs = at + p, ys = at + p + xBytes;
  int32_t x = 0, y = 0;
  // Two extra points are counted per contour: 8 points in 2 contours count as 12. The extent
  // starts at zero, not at the first point, so it includes the origin.
  out = Outline{points + 2 * n, 0, 0, 0, 0};
  for (uint8_t f : flags) {
    if (f & 2) {
      // With a one-byte x, bit 16 is the sign; with a two-byte one, its absence means a difference
      // follows.
      x += (f & 16) ? data_[xs] : -data_[xs];
      xs += 1;
    } else if (!(f & 16)) {
      x += S16(xs);
      xs += 2;
    }
    if (f & 4) {
      y += (f & 32) ? data_[ys] : -data_[ys];
      ys += 1;
    } else if (!(f & 32)) {
      y += S16(ys);
      ys += 2;
    }
    // The narrowing wraps, so a running x of 40000 is tested as -25536.
    const int16_t px = static_cast<int16_t>(x), py = static_cast<int16_t>(y);
    if (px < xMin || px > xMax || py < yMin || py > yMax) return error = name + " has points outside its box", false;
    out.x0 = std::min<double>(out.x0, px), out.x1 = std::max<double>(out.x1, px);
    out.y0 = std::min<double>(out.y0, py), out.y1 = std::max<double>(out.y1, py);
  }
  return true;
}

// Reads the component records one after another, places each component's extent and joins the
// results. Each record's size depends on its flags, so it is measured before its values are read.
bool FontFileCheck::CompositeGlyph(int glyph, size_t at, size_t length, int depth, Outline& out, std::string& error) {
  const std::string name = "glyph " + std::to_string(glyph);
  size_t p = 10;
  out = Outline{};
  for (int component = 0;; ++component) {
    if (component >= kMaxComponents) return error = name + " has more than 64 components", false;
    if (p + 4 > length) return error = name + " is cut short", false;
    const uint16_t flags = U16(at + p), part = U16(at + p + 2);
    p += 4;
    if (!(flags & 2)) return error = name + " places a component by point numbers (not read)", false;
    const size_t argBytes = (flags & 1) ? 4 : 2;
    const size_t scaleBytes = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
    if (p + argBytes + scaleBytes > length) return error = name + " is cut short", false;
    double e, f;
    if (flags & 1) {
      e = S16(at + p), f = S16(at + p + 2);
    } else {
      // Byte offsets are signed: 0xF6 moves the component by -10.
      e = static_cast<int8_t>(data_[at + p]), f = static_cast<int8_t>(data_[at + p + 1]);
    }
    p += argBytes;
    double a = 1, b = 0, c = 0, d = 1;
    // Fixed point with 14 fraction bits: 24576 is 1.5. It reads p when called, so p must already
    // have passed the offsets.
    auto f2dot14 = [&](size_t i) { return S16(at + p + 2 * i) / 16384.0; };
    if (flags & 8) {
      a = d = f2dot14(0);
    } else if (flags & 64) {
      a = f2dot14(0), d = f2dot14(1);
    } else if (flags & 128) {
      a = f2dot14(0), b = f2dot14(1), c = f2dot14(2), d = f2dot14(3);
    }
    p += scaleBytes;
    if (part >= numGlyphs_) return error = name + ": a component is glyph " + std::to_string(part) + " of " + std::to_string(numGlyphs_), false;
    Outline child;
    if (!Glyph(part, depth + 1, child, error)) return false;
    // The baker places the component's coordinates as x' = m (a x + c y + e),
    // y' = n (b x + d y + f) and keeps them in 16 bits: every corner of what
    // the component holds must land inside that range.
    const double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d);
    // The placement is linear plus a shift, so its extremes over a box fall on the four corners.
    for (double x : {child.x0, child.x1})
      for (double y : {child.y0, child.y1}) {
        // With a = 0.5, b = c = 0 and e = 100, x = 1000 lands at 0.5 * (500 + 100) = 300.
        const double px = m * (a * x + c * y + e), py = n * (b * x + d * y + f);
        if (std::abs(px) > kLargestCoordinate || std::abs(py) > kLargestCoordinate)
          return error = name + " places a component outside the coordinates a font holds", false;
        out.x0 = std::min(out.x0, px), out.x1 = std::max(out.x1, px);
        out.y0 = std::min(out.y0, py), out.y1 = std::max(out.y1, py);
      }
    // A component counts each time it is placed, even when its check came from checked_, so nested
    // reuse still meets the limit.
    out.points += child.points;
    if (out.points > kMaxPoints) return error = name + " is made of more than a million points", false;
    if (!(flags & 32)) return true;  // no more components
  }
}

}  // namespace kick::desktop
