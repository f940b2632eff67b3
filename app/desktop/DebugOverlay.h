// DebugOverlay: the developer's ImGui panel (F3): frame time split into
// simulation and rendering, with a short history, and what was drawn.
#pragma once

#include <SDL.h>

namespace kick::desktop {

struct FrameTimes {
  float simulationMs = 0;
  float renderMs = 0;
  float frameMs = 0;
  int drawCalls = 0;
  int triangles = 0;
  int voices = 0;
  int controllers = 0;
};

class DebugOverlay {
 public:
  bool Init(SDL_Window* window, void* glContext);
  void Shutdown();
  // True when ImGui wants the event for itself (typing into its fields).
  bool Handle(const SDL_Event& e);
  void Toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  void Draw(const FrameTimes& times);

 private:
  bool ready_ = false;
  bool visible_ = false;
  float simHistory_[120] = {};
  float renderHistory_[120] = {};
  int cursor_ = 0;
};

}  // namespace kick::desktop
