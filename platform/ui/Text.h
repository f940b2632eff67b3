// Text: a label on a canvas. Scripts read what it shows through `dump ui`
// and `expect ui`.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/Graphic.h"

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

  std::string Describe() const override;

 private:
  std::string text_;
};

}  // namespace kick
