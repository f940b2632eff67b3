// Light: a light source. The front end lights the scene with the brightest
// enabled directional light (shining along its transform's forward) plus the
// ambient light of RenderSettings; other kinds are kept for the scene's sake.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace kick {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // point and spot
  float spotAngle = 30;  // degrees

  static const std::vector<Light*>& All();
  // The enabled directional light with the highest intensity, or null.
  static Light* Sun();

 private:
};

}  // namespace kick
