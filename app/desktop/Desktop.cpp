#include "app/desktop/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/desktop/AdRenderer.h"
#include "app/desktop/AudioMixer.h"
#include "app/desktop/DebugOverlay.h"
#include "app/desktop/Font.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/InputMapper.h"
#include "app/desktop/RenderTextures.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/ScreenTintRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SpriteBatch.h"
#include "app/desktop/UiRenderer.h"
#include "app/runner/AllocatorTuning.h"
#include "app/runner/WindowFocus.h"
#include "platform/DisplaySettings.h"
#include "platform/Engine.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"

namespace kick {

namespace {

using Clock = std::chrono::steady_clock;

float Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<float, std::milli>(b - a).count(); }

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// The window sizes to offer: the usual ones that fit the display, and the display's own.
std::vector<Resolution> WindowSizes(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
  std::vector<Resolution> sizes;
  for (Resolution r : DisplaySettings::Resolutions())
    if (r.width <= mode.w && r.height <= mode.h) sizes.push_back(r);
  const Resolution own{mode.w, mode.h};
  Resolution parsed;
  if (DisplaySettings::ParseResolution(DisplaySettings::ResolutionName(own), parsed) &&
      std::find(sizes.begin(), sizes.end(), own) == sizes.end())
    sizes.push_back(own);
  return sizes;
}

std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "kickstand-%Y%m%d-%H%M%S", std::localtime(&now));
  // Several shots in one second each get their own file.
  return desktop::FreeScreenshotName(buf);
}

// The display's refresh rate, or 0 when it does not say.
int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// A script's window command, sent as the window event it stands for, so it
// takes the same way through the event loop as the real one.
void PushWindowEvent(SDL_Window* window, const std::string& what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  // Any name other than the first three counts as a restore.
  e.window.event = what == "focus-lost"     ? SDL_WINDOWEVENT_FOCUS_LOST
                   : what == "focus-gained" ? SDL_WINDOWEVENT_FOCUS_GAINED
                   : what == "minimise"     ? SDL_WINDOWEVENT_MINIMIZED
                                            : SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
}

// An explicit choice wins. Otherwise the driver's renderer name decides, so the context must be
// current and the GL functions loaded: a name containing "llvmpipe" gives Medium, an unknown or
// missing one High.
desktop::RenderQuality ChooseQuality(const std::string& asked) {
  if (!asked.empty()) return desktop::RenderQualityNamed(asked);
  const char* r = reinterpret_cast<const char*>(desktop::gl.GetString(GL_RENDERER));
  const std::string renderer = r ? r : "";
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(software) != std::string::npos) return desktop::RenderQuality::Medium;
  return desktop::RenderQuality::High;
}

constexpr const char* kNoDisplay = "kickstand: no display to open a window on; run with --headless or set DISPLAY\n";

bool DisplayNamed() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = SDL_getenv(v); value && *value) return true;
  return false;
}

// SDL's stand-in video drivers: no screen shows what they draw.
bool DrawsNowhere(const char* driver) {
  if (!driver) return true;
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

// Everything that lives as long as the window.
struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  desktop::Font font;
  desktop::SpriteBatch sprites;
  desktop::SceneRenderer scene;
  desktop::UiRenderer ui;
  desktop::AdRenderer ads;
  desktop::DebugOverlay overlay;
  desktop::InputMapper input;
  desktop::AudioMixer mixer;
  int width = 0, height = 0;

  bool Open(const DesktopOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      if (!DisplayNamed())
        std::cerr << kNoDisplay;
      else
        std::cerr << "kickstand: no window: " << SDL_GetError() << "\n";
      return false;
    }
    // Without a display SDL settles for a driver that draws nowhere; a
    // player would see nothing and wait. Asked for by name, it is meant.
    if (DrawsNowhere(SDL_GetCurrentVideoDriver()) && !SDL_getenv("SDL_VIDEODRIVER")) {
      std::cerr << kNoDisplay;
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, o.width),
                              std::max(64, o.height), flags);
    if (!window) {
      std::cerr << "kickstand: no window: " << SDL_GetError() << "\n";
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      std::cerr << "kickstand: no OpenGL 3.3 core context: " << SDL_GetError() << "\n";
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // Adaptive vsync where the driver has it: a frame that misses the
    // refresh is shown at once instead of waiting a whole period more.
    if (!o.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    const char* missing = nullptr;
    if (!desktop::gl.Load(&missing)) {
      std::cerr << "kickstand: OpenGL lacks " << missing << "\n";
      return false;
    }
    bool fontOk = false;
    if (!o.fontPath.empty()) fontOk = font.Load(o.fontPath);
    for (const char* p : kFontPaths)
      if (!fontOk) fontOk = font.Load(p);
    if (!fontOk) Log::Warning("No font found (install fonts-dejavu-core): texts are not drawn");
    std::string error;
    if (!sprites.Init(font, error) || !scene.Init(sprites, error, ChooseQuality(o.quality))) {
      std::cerr << "kickstand: shader build failed: " << error << "\n";
      return false;
    }
    scene.SetRenderScale(o.renderScale);
    scene.SetPhaseTiming(o.timeParts);
    ui.Init(sprites);
    if (!desktop::RenderTextures::Get().Init(error)) std::cerr << "kickstand: render textures: " << error << "\n";
    ads.Init(sprites);
    overlay.Init(window, context);
    input.Init();
    overlay.SetKeyLegend(desktop::InputMapper::KeyLegend());
    if (mixer.Open())
      AudioSystem::SetSink(&mixer);
    else
      Log::Warning(std::string("No audio device: the game runs silent (") + SDL_GetError() + ")");
    SDL_StartTextInput();
    Resize();
    return true;
  }

  // On a high-DPI display the drawable can be larger than the window, say 2560x1440 pixels for a
  // 1280x720 window. Drawing uses the pixels, mouse events come in window units, and the input
  // mapper gets both sizes to convert between them.
  void Resize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    input.SetWindowSize(ww, wh, width, height);
    Screen::SetSize(width, height);
  }

  // Scales a mouse position to drawable pixels and flips y, since SDL counts from the top and the
  // ads from the bottom. With a 1280x720 window on 2560x1440 pixels, (100, 50) becomes (200,
  // 1340). A window size of 0 counts as 1 to avoid dividing by zero.
  Vector2 PixelOf(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = static_cast<float>(width) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(height) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, static_cast<float>(height) - static_cast<float>(y) * sy};
  }

  void Close() {
    // The audio system lets go of the mixer before the mixer closes, so no later submission
    // reaches it.
    AudioSystem::SetSink(nullptr);
    mixer.Close();
    input.Shutdown();
    // GL objects can only be deleted while their context exists, so the context goes last; if none
    // was made, there is nothing of theirs to release.
    if (context) {
      overlay.Shutdown();
      desktop::RenderTextures::Get().Shutdown();
      scene.Shutdown();
      ui.Shutdown();
      sprites.Shutdown();
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
  }
};

}  // namespace

// A fixed step wins over the clock, and a real time of zero or less gives 0, so the game never
// steps backwards.
float FrameTimeFor(float realSeconds, float fixedDeltaTime) {
  if (fixedDeltaTime > 0) return fixedDeltaTime;
  return realSeconds > 0 ? realSeconds : 0.0f;
}

int RunDesktop(const DesktopOptions& o) {
  TuneAllocator();  // again for front ends with their own main (the frame benchmark)
  Window w;
  if (!w.Open(o)) {
    w.Close();
    return 1;
  }
  if (o.debugOverlay) w.overlay.Toggle();
  WindowFocus ownFocus;
  WindowFocus& focus = o.focus ? *o.focus : ownFocus;
  focus.releaseInput = [&w] { w.input.ReleaseAll(); };
  focus.mute = [&w](bool muted) { w.mixer.SetMuted(muted); };
  desktop::FramePacer pacer;
  if (!o.samples) {
    int display = o.vsync ? RefreshRate(w.window) : 0;
    pacer.SetRate(display > 0 ? display : o.maxFps);
  }
  desktop::FrameTimes times;
  bool fullscreen = o.fullscreen, vsync = o.vsync, running = true, closed = false;
  // The options screen's picture settings, applied while the game runs. A
  // scripted run keeps its own pacing (its frames are the script's clock).
  DisplaySettings::SetResolutions(WindowSizes(w.window));
  KeyBindings::SetKeyNamer(desktop::InputMapper::KeyName);
  DisplaySettings::SetApplier([&](const DisplaySettings& s) {
    w.scene.SetQuality(ChooseQuality(s.quality));
    w.scene.SetRenderScale(s.renderScale);
    if (s.fullscreen != fullscreen) {
      fullscreen = s.fullscreen;
      SDL_SetWindowFullscreen(w.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (!fullscreen) SDL_SetWindowSize(w.window, s.resolution.width, s.resolution.height);
    w.Resize();
    if (!o.samples && o.fixedDeltaTime <= 0) {
      vsync = s.vsync;
      SDL_GL_SetSwapInterval(vsync ? 1 : 0);
      int display = vsync ? RefreshRate(w.window) : 0;
      pacer.SetRate(display > 0 ? display : s.maxFps);
    }
  });
  double elapsed = 0;
  auto last = Clock::now();
  while (running) {
    const auto frameStart = Clock::now();
    bool shotRequested = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running = false;
        closed = true;
      } else if (e.type == SDL_WINDOWEVENT) {
        // Focus holds the game; only minimising or hiding is the background.
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: focus.FocusChanged(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focus.FocusChanged(true); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: focus.VisibilityChanged(false); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: focus.VisibilityChanged(true); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: w.Resize(); break;
          default: break;
        }
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(w.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        w.Resize();
        Prefs::SetInt(DisplaySettings::kFullscreenKey, fullscreen ? 1 : 0);  // as the options screen would keep it
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) {
        shotRequested = true;
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) {
        w.overlay.Toggle();
      }
      if (w.overlay.Handle(e)) continue;
      // An ad on screen takes the clicks meant for it; while a full-screen
      // one shows, the game beneath gets no press and no motion (the mapper
      // let go of what was held when it came up), but every release.
      w.input.SetCovered(w.ads.FullScreenShowing());
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
          w.ads.Press(w.PixelOf(e.button.x, e.button.y), w.width, w.height))
        continue;
      w.input.Handle(e);
    }
    w.input.SetCovered(w.ads.FullScreenShowing());
    w.input.FlushMotion();
    if (closed) break;

    const float realDt = std::chrono::duration<float>(frameStart - last).count();
    float dt = FrameTimeFor(realDt, o.fixedDeltaTime);
    last = frameStart;
    w.input.Update(dt);

    const auto simStart = Clock::now();
    if (o.frame) {
      running = o.frame(dt);
    } else if (Engine* engine = Engine::TryGet()) {
      engine->Step(dt);
      running = !engine->QuitRequested();
    } else {
      running = false;
    }
    const auto simEnd = Clock::now();
    elapsed += dt;
    if (o.seconds >= 0 && elapsed + 1e-6 >= o.seconds) running = false;

    w.ui.Prepare(w.width, w.height);
    w.scene.Draw(w.width, w.height, w.ui.HidesScreen());
    const auto uiStart = Clock::now();
    w.sprites.ResetStats();
    if (!w.ui.HidesScreen()) desktop::DrawScreenTint(w.sprites, w.width, w.height);
    w.ui.Draw(w.width, w.height, static_cast<float>(elapsed));
    w.ads.Draw(w.width, w.height);
    if (o.timeParts) desktop::gl.Finish();
    const float uiMs = Ms(uiStart, Clock::now());
    // Waiting for the GPU makes the rendering time real; it is only worth
    // the stall while someone reads it.
    const bool measureGpu = o.samples || w.overlay.visible();
    if (measureGpu) desktop::gl.Finish();
    const auto renderEnd = Clock::now();

    times.simulationMs = Ms(simStart, simEnd);
    times.renderMs = Ms(simEnd, renderEnd);
    times.renderIncludesGpu = measureGpu;
    times.frameMs = realDt * 1000.0f;
    times.drawCalls = w.scene.stats().drawCalls;
    times.triangles = w.scene.stats().triangles;
    const auto& drawn = w.scene.stats();
    times.particles = drawn.particles.drawn;
    times.particlesThinned = drawn.particles.thinned;
    times.particleScreens = drawn.pixels > 0 ? static_cast<float>(drawn.particles.pixels / drawn.pixels) : 0.0f;
    times.voices = w.mixer.isOpen() ? w.mixer.activeVoices() : 0;
    times.controllers = w.input.controllerCount();
    static_assert(desktop::SceneRenderer::kPhaseCount < std::tuple_size_v<decltype(DesktopFrameSample::partMs)>);
    if (o.samples) {
      DesktopFrameSample sample{times.simulationMs, times.renderMs, times.drawCalls, times.triangles, w.scene.stats().threadMs, {}, {}};
      for (int p = 0; p < desktop::SceneRenderer::kPhaseCount; ++p) {
        sample.partMs[static_cast<size_t>(p)] = w.scene.stats().phaseMs[p];
        sample.partPixels[static_cast<size_t>(p)] = w.scene.stats().phaseSamples[p];
      }
      sample.partMs[sample.partMs.size() - 1] = uiMs;
      sample.uiDrawCalls = w.sprites.drawCalls();
      o.samples->push_back(sample);
    }
    w.overlay.Draw(times);
    if (shotRequested) {
      std::string file = ScreenshotName();
      if (desktop::SaveScreenshot(file, w.width, w.height))
        Log::Info("Screenshot saved to " + file);
      else
        Log::Warning("Screenshot could not be written to " + file);
    }
    if (o.requests) {
      for (const std::string& file : o.requests->screenshots)
        if (!desktop::SaveScreenshot(file, w.width, w.height)) Log::Warning("Screenshot could not be written to " + file);
      o.requests->screenshots.clear();
      for (const std::string& what : o.requests->windowEvents) PushWindowEvent(w.window, what);
      o.requests->windowEvents.clear();
    }
    if (!running && !o.screenshot.empty() && !desktop::SaveScreenshot(o.screenshot, w.width, w.height))
      Log::Warning("Screenshot could not be written to " + o.screenshot);

    const auto swapStart = Clock::now();
    SDL_GL_SwapWindow(w.window);
    times.swapMs = Ms(swapStart, Clock::now());
    // A swap that waited for the display is the pacing already; the pacer
    // holds the rate where vsync does not (a virtual X server, vsync off).
    const bool displayPaced = vsync && pacer.rate() > 0 && times.swapMs > 500.0 / pacer.rate();
    if (!displayPaced) pacer.Wait();
  }
  if (closed) {
    // Closing the window is the player quitting: the game hears it and keeps its settings.
    if (Engine* engine = Engine::TryGet()) engine->Quit();
    Prefs::Save();
  }
  // The hooks reach into this window, which goes now.
  DisplaySettings::SetApplier(nullptr);
  KeyBindings::SetKeyNamer(nullptr);
  focus.releaseInput = nullptr;
  focus.mute = nullptr;
  w.Close();
  return 0;
}

int RunDesktop(const RunnerOptions& options) {
  Runner runner(options, std::cout, std::cerr);
  if (!runner.Boot()) return 1;
  DesktopOptions d;
  // The stored picture settings (the options screen's), each replaced by
  // what the command line asks for this run.
  if (!options.quality.empty()) Prefs::SetString(DisplaySettings::kQualityKey, options.quality);
  // The 3D resolution is full size unless asked: a software rasteriser gains
  // most from it, but the picture softens, which is the player's call.
  if (options.renderScale > 0)
    Prefs::SetFloat(DisplaySettings::kRenderScaleKey, desktop::ClampRenderScale(options.renderScale));
  const DisplaySettings stored = DisplaySettings::Load();
  d.width = options.windowGiven ? options.windowWidth : stored.resolution.width;
  d.height = options.windowGiven ? options.windowHeight : stored.resolution.height;
  d.fullscreen = options.fullscreen || (!options.windowGiven && stored.fullscreen);
  d.screenshot = options.screenshot;
  d.vsync = options.vsyncGiven ? options.vsync : stored.vsync;
  d.maxFps = options.maxFpsGiven ? options.maxFps : stored.maxFps;
  // Graphics quality is a setting: the option changes it for this run and the next.
  d.quality = stored.quality;
  d.renderScale = desktop::ClampRenderScale(stored.renderScale);
  d.frame = [&runner](float dt) { return runner.Frame(dt); };
  d.focus = &runner.window();
  DesktopRequests requests;
  d.requests = &requests;
  runner.SetWindowRequests([&requests](const std::string& what, const std::string& arg) -> std::string {
    if (what == "screenshot")
      requests.screenshots.push_back(arg);
    else
      requests.windowEvents.push_back(what);
    return {};
  });
  if (!options.script.empty()) {
    // A script counts its waits in frames of the runner's clock: step at
    // that rate so its seconds are the game's seconds, window or not, and
    // pace the window to it rather than to the display.
    d.fixedDeltaTime = 1.0f / static_cast<float>(std::max(1, options.fps));
    d.maxFps = options.fps;
    d.vsync = false;
  }
  int rc = RunDesktop(d);
  runner.Shutdown();
  return rc != 0 ? rc : runner.ExitCode();
}

}  // namespace kick
