// Desktop: the game in a window. SDL2 for the window, input, controllers and
// sound; OpenGL 3.3 core for the scene and the UI; ImGui for the developer
// overlay (F3). F11 toggles full screen, F12 saves a screenshot; closing the
// window quits the game with its settings saved.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/Runner.h"

namespace kick {

struct DesktopFrameSample {
  float simulationMs = 0;  // the engine's frame (all behaviours, physics, UI)
  float renderMs = 0;      // drawing the scene and the UI, GPU work finished
  int drawCalls = 0, triangles = 0;  // the scene's, this frame
  float sceneThreadMs = 0;  // the calling thread's processor time drawing the scene
  // With timed parts: the scene renderer's phases in its order, then the UI.
  std::array<float, 8> partMs{};
  std::array<unsigned, 8> partPixels{};  // the scene's phases: samples that passed the depth test
  int uiDrawCalls = 0;  // the UI's (screen tint and ads included), this frame
};

class WindowFocus;

// What a script asks of the window during a frame: screenshots taken once the
// frame is drawn, and window events ("focus-lost", "focus-gained",
// "minimise", "restore") sent through the window's own event queue.
struct DesktopRequests {
  std::vector<std::string> screenshots;
  std::vector<std::string> windowEvents;
};

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Kickstand";
  std::string screenshot;  // written at the end of the run when set
  double seconds = -1;     // < 0: until the window closes or the frame hook says stop
  bool vsync = true;
  // Frames are held to this rate when the display does not pace them (no
  // vsync, a virtual X server), so the game does not burn a core for nothing.
  // With vsync the display's refresh rate is the cap. 0: no cap. Ignored for
  // benchmarks.
  int maxFps = 144;
  // Focus and minimising hold the game or send it to the background through
  // this (null: the window keeps its own).
  WindowFocus* focus = nullptr;
  DesktopRequests* requests = nullptr;
  // The per-frame step; false ends the run. Empty: the running engine's Step,
  // until it is asked to quit.
  std::function<bool(float dt)> frame;
  // > 0: every frame advances the game by exactly this much (benchmarks, screenshots).
  float fixedDeltaTime = 0;
  // Benchmarks: wait for the GPU each frame so rendering time is real, and
  // collect each frame's times here.
  std::vector<DesktopFrameSample>* samples = nullptr;
  // Benchmarks: finish each part of the drawing before the next and time it.
  bool timeParts = false;
  std::string fontPath;  // empty: DejaVu Sans from the system's fonts
  bool debugOverlay = false;  // start with the F3 panel open
  // "low" (no shadows, no multisampling), "medium" (no multisampling) or
  // "high"; empty: high, or medium on a software rasteriser.
  std::string quality;
  // The 3D scene's resolution against the window's, 0.5 .. 1; the UI is
  // drawn at full resolution over the stretched picture.
  float renderScale = 1;
};

// The time one real frame hands the game: the fixed step when one is set
// (benchmarks, scripts), else the wall time since the last frame, whole. A
// hitch of seconds is passed on as it was: the engine caps only the scaled
// frame time, so real-time waits and tweens keep to the wall clock.
float FrameTimeFor(float realSeconds, float fixedDeltaTime);

// Runs the window until the run ends; 0 on a clean exit, 1 when no window
// or OpenGL 3.3 context could be had (the message goes to standard error).
int RunDesktop(const DesktopOptions& options);

// The kickstand runner in a window: boots it, then calls its Frame once per
// real frame. Returns the runner's exit code.
int RunDesktop(const RunnerOptions& options);

}  // namespace kick
