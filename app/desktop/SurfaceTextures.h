// SurfaceTextures: the ground's looks, made at start-up rather than loaded:
// tileable RGBA pictures for each Surface (grass, asphalt with lane marks,
// dirt, concrete), mipmapped so the ground stays calm into the distance.
// Colour channels are detail around mid-grey (the renderer's colour tints
// them, doubled); alpha is road paint, drawn white whatever the tint.
#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/GlApi.h"
#include "platform/render/MeshRenderer.h"

namespace kick::desktop {

// The picture for a surface, `size` pixels square (a power of two), RGBA.
std::vector<uint8_t> SurfacePixels(Surface surface, int size);

class SurfaceTextures {
 public:
  void Init(int size = 256);
  void Shutdown();
  // 0 for Plain.
  GLuint Texture(Surface surface) const;

 private:
  GLuint textures_[5] = {};
};

}  // namespace kick::desktop
