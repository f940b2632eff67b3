// LitShader: the program that draws the world's shapes, built in one
// variant per combination of what a draw needs (light, a surface pattern,
// gloss, shadows, instancing, colours per vertex). A software rasteriser runs every branch of
// a shader for every pixel, whatever its uniforms say, so a shape that has
// no pattern, no gloss or no shadow on it must not pay for them: each
// variant holds only its own parts, with the same arithmetic, so a shape
// looks the same in any variant that covers it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/desktop/Shader.h"

namespace kick::desktop {

// What a draw needs, as bits of a variant's number.
inline constexpr unsigned kLitInstanced = 1;  // placement and colour per instance, not per draw
inline constexpr unsigned kLitLight = 2;      // sun, sky and ambient light; off: the flat colour
inline constexpr unsigned kLitSurface = 4;    // a surface pattern from texture unit 0
inline constexpr unsigned kLitGloss = 8;      // highlights and sky reflection (lit only)
inline constexpr unsigned kLitShadows = 16;   // the sun's shadow map on unit 1 (lit only)
inline constexpr unsigned kLitVertexColour = 32;  // colours per vertex (off: all white, not read)

// What every variant hears once per camera.
struct LitFrame {
  float viewProj[16];
  float lightDir[3], lightColor[3], ambient[3], skyFill[3], cameraPos[3];
  float fog[4];  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
  float fogColor[3];
  float shadowMatrix[16];
};

class LitShader {
 public:
  // Builds the fullest variants at once, so a broken source shows at start.
  bool Init(std::string& error);
  // The camera's values, given to each variant the first time it is used.
  void SetFrame(const LitFrame& frame);
  // Makes the variant current; null when it cannot be built (logged once).
  Shader* Use(unsigned features);
  // Sets the current variant's gloss when it differs from what it last had.
  void SetGloss(unsigned features, float gloss);
  // Strips bits that mean nothing without light.
  static unsigned Normalized(unsigned features);
  // Frees every variant built (while the context is current).
  void Shutdown();

 private:
  struct Variant {
    std::unique_ptr<Shader> shader;
    bool failed = false;
    unsigned frameStamp = 0;
    float gloss = -1;
  };
  Shader* Build(unsigned features, std::string& error);
  std::array<Variant, 64> variants_;
  LitFrame frame_{};
  unsigned frameStamp_ = 1;
};

}  // namespace kick::desktop
