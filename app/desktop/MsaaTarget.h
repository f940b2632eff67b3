// MsaaTarget: a multisampled framebuffer the scene is drawn into, resolved
// onto the window's picture before the UI goes on top (text and panels are
// already smooth; only the scene's edges need the extra samples).
#pragma once

#include "app/desktop/GlApi.h"

namespace kick::desktop {

class MsaaTarget {
 public:
  // (Re)creates the buffers when the size or sample count changes; false
  // (and nothing bound) when the driver cannot, so the scene draws directly.
  bool Prepare(int width, int height, int samples);
  void Shutdown();
  GLuint framebuffer() const { return fbo_; }
  // Resolves into the given framebuffer (the window's by default) and binds it.
  void Resolve(GLuint into = 0);

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool failed_ = false;
};

}  // namespace kick::desktop
