// RenderbufferTarget: a framebuffer with a colour and a depth renderbuffer
// of one size and sample count, the picture the scene is drawn into when it
// does not go straight to the window (multisampled, or at a lower scale).
#pragma once

#include "app/desktop/GlApi.h"

namespace kick::desktop {

struct RenderbufferTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  // Makes the buffers (0 samples: plain ones); false, with nothing left
  // behind, when the driver cannot complete the framebuffer.
  bool Create(int width, int height, int samples);
  void Destroy();
};

}  // namespace kick::desktop
