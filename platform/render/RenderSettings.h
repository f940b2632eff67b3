// RenderSettings: the scene-wide look: ambient light, fog and the sky. Scene
// builders set these; they stay as set until someone changes them or calls
// Reset (a new scene that cares sets its own).
#pragma once

#include "platform/Color.h"

namespace kick {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  static Color ambientLight;     // added to every lit surface
  static bool fog;
  static Color fogColor;
  static FogMode fogMode;
  static float fogDensity;       // exponential modes
  static float fogStartDistance;  // linear mode
  static float fogEndDistance;
  static Color skyColor;         // drawn behind everything by cameras that clear to the sky
  static Color horizonColor;     // the sky blends toward this at the horizon

  static void Reset();
};

}  // namespace kick
