/*
 * Shows the frame timings in an ImGui panel and keeps the last 120 simulation and render times for
 * its graphs. Init has to succeed before anything is drawn; after that, Toggle decides whether
 * Handle feeds events to ImGui and Draw builds a panel. In a build without ImGui, Init and Handle
 * return false and Draw only records the history.
 */
#include "app/desktop/DebugOverlay.h"

#ifdef KICKSTAND_HAS_IMGUI
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#endif

namespace kick::desktop {

bool DebugOverlay::Init(SDL_Window* window, void* glContext) {
#ifdef KICKSTAND_HAS_IMGUI
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  ready_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext) && ImGui_ImplOpenGL3_Init("#version 330 core");
  return ready_;
#else
  return false;
#endif
}

void DebugOverlay::Shutdown() {
#ifdef KICKSTAND_HAS_IMGUI
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
#endif
}

bool DebugOverlay::Handle(const SDL_Event& e) {
#ifdef KICKSTAND_HAS_IMGUI
  // Hidden, ImGui runs no frames, so nothing would ever drain what it queues.
  if (!ready_ || !visible_) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  ImGuiIO& io = ImGui::GetIO();
  bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
  // Only mouse buttons and the wheel are ever claimed. ImGui sees keys and motion too, but the
  // caller still passes those on to the game.
  return mouse && io.WantCaptureMouse;
#else
  return false;
#endif
}

void DebugOverlay::Draw(const FrameTimes& t) {
  // Recorded even while the panel is hidden, so the graphs already have a past when it opens.
  simHistory_[cursor_] = t.simulationMs;
  renderHistory_[cursor_] = t.renderMs;
  // After the step the cursor points at the oldest entry, which is where PlotLines has to start:
  // writing slot 119 moves it to 0, and the graph runs from 0 to 119.
  cursor_ = (cursor_ + 1) % 120;
#ifdef KICKSTAND_HAS_IMGUI
  if (!ready_ || !visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 60), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.8f);
  ImGui::Begin("Frame (F3)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::Text("frame      %6.2f ms  (%5.1f fps)", t.frameMs, t.frameMs > 0 ? 1000.0f / t.frameMs : 0.0f);
  ImGui::Text("simulation %6.2f ms", t.simulationMs);
  ImGui::Text(t.renderIncludesGpu ? "rendering  %6.2f ms  (draw calls + GPU work)" : "rendering  %6.2f ms  (draw calls only)",
              t.renderMs);
  ImGui::Text("swap       %6.2f ms  (incl. any vsync wait)", t.swapMs);
  ImGui::PlotLines("sim", simHistory_, 120, cursor_, nullptr, 0, 33, ImVec2(240, 40));
  ImGui::PlotLines("render", renderHistory_, 120, cursor_, nullptr, 0, 33, ImVec2(240, 40));
  ImGui::Separator();
  ImGui::Text("draw calls %d, triangles %d", t.drawCalls, t.triangles);
  ImGui::Text("particles %d, thinned %d, %.2f screens of pixels", t.particles, t.particlesThinned, t.particleScreens);
  ImGui::Text("voices %d, controllers %d", t.voices, t.controllers);
  // Printed unformatted, so a percent sign in a key's name is not read as a format.
  if (!keyLegend_.empty()) ImGui::TextUnformatted(keyLegend_.c_str());
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#endif
}

}  // namespace kick::desktop
