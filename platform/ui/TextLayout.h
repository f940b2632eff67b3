// TextLayout: how a label's text is broken into lines inside its box, as a
// plain function of the text, the box and a font's measures, so any front
// end draws the same lines and tests can check them without a font.
//
// - Wrap breaks lines at spaces to the box's width (a word wider than the
//   box is broken between characters); Overflow keeps each line whole.
// - Truncate keeps only the lines that fit the box's height; Overflow
//   keeps them all, spilling over the box.
// - Best fit picks the largest whole size from min to max at which the text
//   fits the box (the min size when none does).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kick {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
  float fontSize = 36;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
};

struct FontMeasures {
  std::function<float(std::string_view utf8, float size)> width;  // of one line
  std::function<float(float size)> lineHeight;
};

// The text cut at its line breaks ("" is one empty line).
std::vector<std::string> SplitLines(const std::string& text);

struct LaidOutText {
  std::vector<std::string> lines;
  float fontSize = 0;
  float lineHeight = 0;
};

LaidOutText LayoutText(const std::string& text, float boxWidth, float boxHeight, const TextLayoutSettings& settings,
                       const FontMeasures& font);

}  // namespace kick
