/*
 * Holds the scene-wide ambient light, fog and sky as static values shared by the whole process.
 * Reset assigns the same numbers as the definitions, so a default changed in one place must be
 * changed in the other too.
 */
#include "platform/render/RenderSettings.h"

namespace kick {

Color RenderSettings::ambientLight{0.212f, 0.227f, 0.259f, 1};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::skyColor{0.36f, 0.55f, 0.85f, 1};
Color RenderSettings::horizonColor{0.75f, 0.82f, 0.9f, 1};

void RenderSettings::Reset() {
  ambientLight = {0.212f, 0.227f, 0.259f, 1};
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  skyColor = {0.36f, 0.55f, 0.85f, 1};
  horizonColor = {0.75f, 0.82f, 0.9f, 1};
}

}  // namespace kick
