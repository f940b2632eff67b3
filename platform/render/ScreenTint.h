// ScreenTint: a colour laid over the whole view after the scene and before
// the UI (the nitro rush, a flash). Alpha 0, the default, draws nothing. Plain
// render-model data: headless it is only read back by tests and scripts.
#pragma once

#include "platform/Color.h"

namespace kick {

struct ScreenTint {
  static Color color;
  // True when the tint shows at all.
  static bool active() { return color.a > 0.001f; }
  static void Reset() { color = Color{0, 0, 0, 0}; }
};

}  // namespace kick
