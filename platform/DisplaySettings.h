// DisplaySettings: the player's picture settings, kept in the settings store
// and applied by whichever front end draws. Headless nothing is drawn: the
// values are stored and validated all the same, so a script can set them and
// a later desktop run starts with them.
//
// Stored keys: "GraphicsQuality" ("low", "medium", "high"; unset = the front
// end picks), "RenderScale" (0.5 .. 1), "Fullscreen" (0/1), "Resolution"
// ("WxH", the window's size), "VSync" (0/1), "MaxFps" (0 = none, 30 .. 1000).
// A stored value of the wrong type or out of range reads as the default,
// with a warning naming the key.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kick {

struct Resolution {
  int width = 1280;
  int height = 720;
  bool operator==(const Resolution&) const = default;
};

struct DisplaySettings {
  std::string quality;  // "" = the front end's choice
  float renderScale = 1;
  bool fullscreen = false;
  Resolution resolution;
  bool vsync = true;
  int maxFps = 144;

  static constexpr const char* kQualityKey = "GraphicsQuality";
  static constexpr const char* kRenderScaleKey = "RenderScale";
  static constexpr const char* kFullscreenKey = "Fullscreen";
  static constexpr const char* kResolutionKey = "Resolution";
  static constexpr const char* kVSyncKey = "VSync";
  static constexpr const char* kMaxFpsKey = "MaxFps";

  // The stored settings, each bad one replaced by its default (with a warning).
  static DisplaySettings Load();
  // Stores every value (one transaction) and hands them to the front end.
  static void Apply(const DisplaySettings& settings);

  // The front end's seam: how it applies settings while it runs (null: none).
  static void SetApplier(std::function<void(const DisplaySettings&)> applier);
  // The window sizes to offer; the front end may put the display's own there.
  static void SetResolutions(std::vector<Resolution> sizes);
  static const std::vector<Resolution>& Resolutions();

  static std::string ResolutionName(Resolution r);  // "1280x720"
  static bool ParseResolution(const std::string& text, Resolution& out);

  bool operator==(const DisplaySettings&) const = default;
};

}  // namespace kick
