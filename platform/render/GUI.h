// GUI: immediate-mode labels drawn over everything for one frame (debug
// overlays such as the frame-rate display). Coordinates are screen pixels with
// the origin at the TOP left, as such overlays are usually laid out. A label
// drawn in a frame's update shows at the end of that frame; the list is
// emptied before the next frame starts, so a behaviour that stops calling
// Label simply stops showing.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"

namespace kick {

struct GuiLabel {
  float x = 0, y = 0, width = 0, height = 0;
  std::string text;
  int fontSize = 14;  // points (pixels at the reference scale)
  Color color = Color::White();
};

namespace GUI {
void Label(float x, float y, float width, float height, std::string text, int fontSize = 14,
           Color color = Color::White());
const std::vector<GuiLabel>& Labels();
void Clear();
}  // namespace GUI

}  // namespace kick
