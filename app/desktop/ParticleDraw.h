// ParticleDraw: every particle system a camera sees, as camera-facing soft
// discs in one draw call, after the transparent shapes. Particles have their
// own small program: on a software rasteriser every pixel of smoke pays for
// each branch of the shader it runs, so theirs has none, no texture and no
// square root, and each disc is an octagon that skips the quad's empty corners.
//
// Particles cost pixels, not numbers: a plume right in front of the camera
// fills the screen many times over. Each frame the particles' screen areas
// are added up against a budget of a few screens; past it the largest ones
// (the nearest) thin out first: each is kept with a chance that caps its
// expected area, and the ones kept grow more opaque so a thick cloud still
// looks as thick. Which ones stay is fixed per particle, so nothing flickers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/GlApi.h"
#include "app/desktop/Shader.h"
#include "app/desktop/SpriteBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/Matrix4x4.h"

namespace kick::desktop {

struct ParticleDrawStats {
  int drawn = 0, thinned = 0;
  double pixels = 0;  // the drawn particles' screen area
};

// The budget in screens' worth of pixels per camera; 0 lifts it.
void SetParticleFillBudget(float screens);
float ParticleFillBudget();

class ParticleBatch {
 public:
  bool Init(std::string& error);
  void Shutdown();
  // Draws the particles the camera sees into a viewport of the given size
  // (blending and depth state as the caller left them).
  ParticleDrawStats Draw(const Camera& camera, const Matrix4x4& viewProj, int viewportWidth, int viewportHeight);

 private:
  using Vertex = SpriteVertex;  // uv runs -1 .. 1 across the disc
  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
};

// Pixels the particle's quad covers on screen, clipped to the viewport; 0
// when it lies behind the camera or off screen.
float ParticleScreenArea(const Matrix4x4& viewProj, Vector3 center, Vector3 right, Vector3 up, float size, float viewportWidth,
                         float viewportHeight);
// The largest area one particle may cost so that the sum of
// min(area, cap) stays within the budget; infinite when all fit.
float ParticleAreaCap(std::vector<float> areas, float budget);
// The opacity a kept particle needs to stand in for 1 / keep of its kind.
float ThinnedAlpha(float alpha, float keep);
// Whether the particle stays when a share `keep` of its kind is drawn.
bool KeepParticle(uint32_t id, uint32_t salt, float keep);

}  // namespace kick::desktop
