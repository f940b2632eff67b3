/*
 * Holds the offscreen picture for a scene drawn below window resolution. SceneSizeFor picks the
 * size, Prepare makes buffers of that size, and Present stretches the finished picture over
 * framebuffer 0 and leaves that bound with a full-window viewport.
 */
#include "app/desktop/SceneTarget.h"

#include <algorithm>
#include <cmath>

namespace kick::desktop {

float ClampRenderScale(float scale) {
  // Written as a negation so that NaN, which fails every comparison, also lands here.
  if (!(scale > 0)) return 1;  // unset or nonsense: full size
  return std::clamp(scale, 0.5f, 1.0f);
}

ScaledSize SceneSizeFor(int windowWidth, int windowHeight, float scale) {
  const float s = ClampRenderScale(scale);
  if (s >= kFullRenderScale) return {windowWidth, windowHeight};
  // At 0.5 a 1281x720 window gives 641x360, since lround takes 640.5 up.
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) * s))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * s)))};
}

bool SceneTarget::Prepare(int width, int height) {
  if (buffers_.fbo && width == width_ && height == height_) return true;
  // A failure sticks for every size until Shutdown, so creation isn't retried each frame.
  if (failed_) return false;
  Shutdown();
  width_ = width;
  height_ = height;
  if (buffers_.Create(width, height, 0)) return true;  // 0 samples: a plain picture
  Shutdown();
  failed_ = true;
  return false;
}

void SceneTarget::Shutdown() {
  buffers_.Destroy();
  width_ = height_ = 0;
  failed_ = false;
}

void SceneTarget::Present(int windowWidth, int windowHeight) {
  // A blit obeys the scissor box, which would cut the picture.
  gl.Disable(GL_SCISSOR_TEST);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, buffers_.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, windowWidth, windowHeight);
}

}  // namespace kick::desktop
