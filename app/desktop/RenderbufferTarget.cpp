/*
 * Builds a framebuffer from two renderbuffers, which can be drawn into and blitted from but not
 * sampled as textures, and releases all three names together.
 */
#include "app/desktop/RenderbufferTarget.h"

namespace kick::desktop {

bool RenderbufferTarget::Create(int width, int height, int samples) {
  // Lets Create be called again for a new size or sample count without leaking the earlier
  // buffers.
  Destroy();
  gl.GenFramebuffers(1, &fbo);
  gl.GenRenderbuffers(1, &color);
  gl.GenRenderbuffers(1, &depth);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
  gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Runs after the framebuffer is unbound, and zeroes the names so a failed target reads as empty.
  if (!ok) Destroy();
  return ok;
}

void RenderbufferTarget::Destroy() {
  if (fbo) gl.DeleteFramebuffers(1, &fbo);
  if (color) gl.DeleteRenderbuffers(1, &color);
  if (depth) gl.DeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
}

}  // namespace kick::desktop
