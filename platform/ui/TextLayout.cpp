/*
 * Breaks text into lines for a box, asking the font for every width and height. LayoutText settles
 * the size first, then runs Wrap at that size and drops lines that don't fit the height if told
 * to. Best fit runs the same Wrap for each size it tries, so the size is judged on the very lines
 * that are returned.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace kick {

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one step past the end so the last piece is pushed too: "a\n" gives "a" and "".
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == '\n') {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

namespace {

// Bytes of the UTF-8 character starting at s[i] (a stray byte counts as one).
size_t CharLength(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut short or with a wrong following byte counts as one byte, so the caller always
  // moves forward and never reads past the end.
  for (size_t k = 1; k < n; ++k)
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// A word wider than the box, in pieces that fit (at least one character each).
void BreakWord(const std::string& word, float size, float width, const FontMeasures& font,
               std::vector<std::string>& out, std::string& rest) {
  std::string piece;
  for (size_t i = 0; i < word.size();) {
    size_t n = CharLength(word, i);
    std::string attempt = piece + word.substr(i, n);
    if (!piece.empty() && font.width(attempt, size) > width) {
      out.push_back(piece);
      piece = word.substr(i, n);
    } else {
      piece = attempt;
    }
    i += n;
  }
  // The last piece is not pushed: it becomes the caller's current line, so the next word can still
  // join it.
  rest = piece;
}

std::vector<std::string> Wrap(const std::string& text, float size, float width, bool wrap, const FontMeasures& font) {
  std::vector<std::string> out;
  for (auto& line : SplitLines(text)) {
    if (!wrap || width <= 0 || font.width(line, size) <= width) {
      out.push_back(line);
      continue;
    }
    std::string current;
    size_t i = 0;
    // <= lets a trailing space yield one last empty word; i then passes the end and the loop
    // stops.
    while (i <= line.size()) {
      size_t sp = line.find(' ', i);
      if (sp == std::string::npos) sp = line.size();
      std::string word = line.substr(i, sp - i);
      std::string attempt = current.empty() ? word : current + " " + word;
      if (font.width(attempt, size) <= width) {
        current = attempt;
      } else {
        if (!current.empty()) out.push_back(current);
        current.clear();
        if (font.width(word, size) > width) BreakWord(word, size, width, font, out, current);
        else current = word;
      }
      i = sp + 1;
    }
    out.push_back(current);
  }
  return out;
}

bool Fits(const std::vector<std::string>& lines, float size, float w, float h, bool wrap, const FontMeasures& font) {
  // The small slack keeps rounding from rejecting lines that fill the box exactly.
  if (static_cast<float>(lines.size()) * font.lineHeight(size) > h + 1e-3f) return false;
  if (!wrap)
    for (auto& l : lines)
      if (font.width(l, size) > w + 1e-3f) return false;
  return true;
}

}  // namespace

LaidOutText LayoutText(const std::string& text, float boxWidth, float boxHeight, const TextLayoutSettings& s,
                       const FontMeasures& font) {
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  float size = s.fontSize;
  if (s.bestFit) {
    // Min and max may come swapped. From 10 to 40 the search tries 25, then 33 if that fits or 17
    // if not.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(s.minSize, s.maxSize))));
    int hi = static_cast<int>(std::floor(std::max(s.minSize, s.maxSize)));
    int best = lo;
    while (lo <= hi) {  // fitting only gets easier as the size shrinks
      int mid = (lo + hi) / 2;
      float m = static_cast<float>(mid);
      if (Fits(Wrap(text, m, boxWidth, wrap, font), m, boxWidth, boxHeight, wrap, font)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = static_cast<float>(best);
  }
  LaidOutText out;
  out.fontSize = size;
  out.lineHeight = font.lineHeight(size);
  out.lines = Wrap(text, size, boxWidth, wrap, font);
  if (s.verticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0) {
    // A height of 100 with lines of 40 keeps 2; a box lower than one line keeps none.
    size_t fit = static_cast<size_t>(std::floor((boxHeight + 1e-3f) / out.lineHeight));
    if (out.lines.size() > fit) out.lines.resize(fit);
  }
  return out;
}

}  // namespace kick
