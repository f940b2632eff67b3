#include "platform/render/GUI.h"

#include <utility>

#include "platform/render/RenderSystem.h"

namespace kick {

namespace {
std::vector<GuiLabel>& Queue() {
  static std::vector<GuiLabel> labels;
  return labels;
}
}  // namespace

namespace GUI {

void Label(float x, float y, float width, float height, std::string text, int fontSize, Color color) {
  RenderSystem::Ensure();  // someone must empty the list each frame
  Queue().push_back(GuiLabel{x, y, width, height, std::move(text), fontSize, color});
}

const std::vector<GuiLabel>& Labels() { return Queue(); }

void Clear() { Queue().clear(); }

}  // namespace GUI

}  // namespace kick
