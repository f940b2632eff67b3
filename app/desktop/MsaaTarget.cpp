#include "app/desktop/MsaaTarget.h"

#include <algorithm>

namespace kick::desktop {

bool MsaaTarget::Prepare(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  if (failed_ && samples == samples_) return false;
  Shutdown();
  GLint most = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = samples;
  const int n = std::min(samples, static_cast<int>(most));
  if (n < 2) {
    failed_ = true;
    return false;
  }
  width_ = width;
  height_ = height;
  gl.GenFramebuffers(1, &fbo_);
  gl.GenRenderbuffers(1, &color_);
  gl.GenRenderbuffers(1, &depth_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Shutdown();
    samples_ = samples;
    failed_ = true;
  }
  return ok;
}

void MsaaTarget::Shutdown() {
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (color_) gl.DeleteRenderbuffers(1, &color_);
  if (depth_) gl.DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
  failed_ = false;
}

void MsaaTarget::Resolve(GLuint into) {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, into);
}

}  // namespace kick::desktop
