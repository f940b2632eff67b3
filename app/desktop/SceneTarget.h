// SceneTarget: the picture the 3D scene is drawn into when it is drawn at a
// lower resolution than the window (weak machines pay for pixels: half the
// width and height is a quarter of the fill). The picture is then stretched,
// filtered, over the whole window, and the UI goes on top at full resolution.
#pragma once

#include "app/desktop/GlApi.h"
#include "app/desktop/RenderbufferTarget.h"

namespace kick::desktop {

// The scene's size in pixels for a window at the given scale (0.5 .. 1).
struct ScaledSize {
  int width = 0, height = 0;
};
ScaledSize SceneSizeFor(int windowWidth, int windowHeight, float scale);
// Scales below this draw straight into the window.
constexpr float kFullRenderScale = 0.999f;
float ClampRenderScale(float scale);

class SceneTarget {
 public:
  // (Re)creates the picture when the size changes; false when the driver
  // cannot, so the scene draws into the window at full size.
  bool Prepare(int width, int height);
  void Shutdown();
  GLuint framebuffer() const { return buffers_.fbo; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Stretches the picture over the window's framebuffer and binds that.
  void Present(int windowWidth, int windowHeight);

 private:
  RenderbufferTarget buffers_;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

}  // namespace kick::desktop
