// UiBuild: small helpers the scene builders use to lay out canvases.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/ui/Rect.h"

namespace kick {
class Text;
class Image;
class Button;
class Slider;
}  // namespace kick

namespace content {

kick::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
kick::GameObject* Panel(const std::string& name, kick::Transform* parent, kick::Rect rect, kick::Color color);
kick::Text* Label(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& text,
                  int fontSize = 36, kick::Color color = kick::Color::White());
kick::Button* Button(const std::string& name, kick::Transform* parent, kick::Rect rect, const std::string& caption,
                     kick::Color color = kick::Color{0.15f, 0.45f, 0.85f, 1});
kick::Slider* Bar(const std::string& name, kick::Transform* parent, kick::Rect rect, float maxValue);

}  // namespace content
