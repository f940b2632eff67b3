// MsaaTarget: a multisampled framebuffer the scene is drawn into, resolved
// onto the window's picture before the UI goes on top (text and panels are
// already smooth; only the scene's edges need the extra samples).
#pragma once

#include "app/desktop/GlApi.h"
#include "app/desktop/RenderbufferTarget.h"

namespace kick::desktop {

class MsaaTarget {
 public:
  // (Re)creates the buffers when the size or sample count changes; false
  // (and nothing bound) when the driver cannot, so the scene draws directly.
  bool Prepare(int width, int height, int samples);
  void Shutdown();
  GLuint framebuffer() const { return buffers_.fbo; }
  // Resolves into the given framebuffer (the window's by default) and binds it.
  void Resolve(GLuint into = 0);

 private:
  RenderbufferTarget buffers_;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool failed_ = false;
};

}  // namespace kick::desktop
