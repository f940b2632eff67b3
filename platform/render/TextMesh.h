// TextMesh: text placed in the world (signs, floating labels), drawn in the
// object's xy plane, readable from a camera that looks along the object's
// forward. One line is characterSize * fontSize / 10 world units tall, so the
// defaults give 1-unit lines.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace kick {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string t) : text(std::move(t)) {}

  std::string text;
  int fontSize = 10;
  float characterSize = 1;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;

  float lineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }
  Bounds bounds() const override;
  bool volatileBounds() const override { return true; }  // follows the text
  uint64_t shapeStamp() const override;
  std::string Describe() const override { return "text=" + text; }
};

}  // namespace kick
