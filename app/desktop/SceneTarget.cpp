#include "app/desktop/SceneTarget.h"

#include <algorithm>
#include <cmath>

namespace kick::desktop {

float ClampRenderScale(float scale) {
  if (!(scale > 0)) return 1;  // unset or nonsense: full size
  return std::clamp(scale, 0.5f, 1.0f);
}

ScaledSize SceneSizeFor(int windowWidth, int windowHeight, float scale) {
  const float s = ClampRenderScale(scale);
  if (s >= kFullRenderScale) return {windowWidth, windowHeight};
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) * s))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * s)))};
}

bool SceneTarget::Prepare(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  if (failed_) return false;
  Shutdown();
  width_ = width;
  height_ = height;
  gl.GenFramebuffers(1, &fbo_);
  gl.GenRenderbuffers(1, &color_);
  gl.GenRenderbuffers(1, &depth_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width, height);  // 0 samples: a plain buffer
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Shutdown();
    failed_ = true;
  }
  return ok;
}

void SceneTarget::Shutdown() {
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (color_) gl.DeleteRenderbuffers(1, &color_);
  if (depth_) gl.DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  failed_ = false;
}

void SceneTarget::Present(int windowWidth, int windowHeight) {
  gl.Disable(GL_SCISSOR_TEST);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, windowWidth, windowHeight);
}

}  // namespace kick::desktop
