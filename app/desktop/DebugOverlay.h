// DebugOverlay: the developer's ImGui panel (F3): frame time split into
// simulation, rendering (while the panel is open the front end waits for the
// GPU, so this is the draw calls plus the GPU's work) and the swap, with a
// short history, what was drawn, and the riding keys as this keyboard names them.
#pragma once

#include <SDL.h>

#include <string>

namespace kick::desktop {

struct FrameTimes {
  float simulationMs = 0;
  float renderMs = 0;       // drawing the scene, the UI and the ads
  bool renderIncludesGpu = false;  // ... up to the GPU having finished them
  float swapMs = 0;         // handing the frame to the display (waits for vsync)
  float frameMs = 0;
  int drawCalls = 0;
  int triangles = 0;
  // Particles drawn and thinned out by the fill budget, and the screens'
  // worth of pixels the drawn ones cover.
  int particles = 0, particlesThinned = 0;
  float particleScreens = 0;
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
  // The keys line: what the riding keys are called on this keyboard layout.
  void SetKeyLegend(std::string legend) { keyLegend_ = std::move(legend); }

 private:
  std::string keyLegend_;
  bool ready_ = false;
  bool visible_ = false;
  float simHistory_[120] = {};
  float renderHistory_[120] = {};
  int cursor_ = 0;
};

}  // namespace kick::desktop
