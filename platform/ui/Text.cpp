/*
 * Copies a label's fields into the plain settings that LayoutText takes, widening its whole-number
 * sizes to floats, and describes the label by its text.
 */
#include "platform/ui/Text.h"

namespace kick {

TextLayoutSettings Text::LayoutSettings() const {
  TextLayoutSettings s;
  s.fontSize = static_cast<float>(fontSize);
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.bestFit = resizeTextForBestFit;
  s.minSize = static_cast<float>(resizeTextMinSize);
  s.maxSize = static_cast<float>(resizeTextMaxSize);
  return s;
}

std::string Text::Describe() const { return "text=\"" + text_ + "\""; }

}  // namespace kick
