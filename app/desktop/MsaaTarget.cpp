/*
 * Keeps a multisampled framebuffer matching the requested size and sample count, and copies its
 * colour out; Resolve needs a Prepare that returned true.
 */
#include "app/desktop/MsaaTarget.h"

#include <algorithm>

namespace kick::desktop {

bool MsaaTarget::Prepare(int width, int height, int samples) {
  if (buffers_.fbo && width == width_ && height == height_ && samples == samples_) return true;
  // A failure holds for that sample count at any size, until Shutdown clears it.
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
  if (buffers_.Create(width, height, n)) return true;
  Shutdown();
  // Shutdown has just zeroed the count, so the request is stored again for the failure check to
  // match.
  samples_ = samples;
  failed_ = true;
  return false;
}

void MsaaTarget::Shutdown() {
  buffers_.Destroy();
  width_ = height_ = samples_ = 0;
  failed_ = false;
}

void MsaaTarget::Resolve(GLuint into) {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, buffers_.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, into);
}

}  // namespace kick::desktop
