// Text: a label on a canvas. Scripts read what it shows through `dump ui`
// and `expect ui`. `fontSize` is in canvas units, so a label grows, shrinks
// and turns with the transforms above it like any other element; how it
// breaks into lines in its box is TextLayout's (wrap or overflow across,
// truncate or overflow down, best fit). Labels wrap and spill downward by
// default, so a label in a tight box is never silently cut.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace kick {

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };

  Text() = default;
  explicit Text(std::string initial) : text_(std::move(initial)) {}

  const std::string& text() const { return text_; }
  void text(std::string value) { text_ = std::move(value); }
  int fontSize = 36;
  Align alignment = Align::Center;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The layout settings these fields make.
  TextLayoutSettings LayoutSettings() const;

  std::string Describe() const override;

 private:
  std::string text_;
};

}  // namespace kick
