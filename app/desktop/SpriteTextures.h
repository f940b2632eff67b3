// SpriteTextures: the texture cache behind UI sprites. Each sprite's PNG is
// decoded and uploaded once, the first time an image shows it, and kept
// until shutdown. A sprite that cannot be read gives no texture (its image
// draws as a plain rectangle) after one warning.
#pragma once

#include <map>
#include <string>

#include "app/desktop/GlApi.h"
#include "app/desktop/SpritePixels.h"
#include "platform/ui/Sprites.h"

namespace kick::desktop {

struct SpriteTexture {
  GLuint texture = 0;
  const SpriteInfo* info = nullptr;
  // A sliced sprite's middle as a shaded quad (SpritePixels.h), when it is one.
  const MiddleRamp* middle = nullptr;
};

class SpriteTextures {
 public:
  // The sprite's texture; `texture` 0 when there is none to draw.
  SpriteTexture Get(const std::string& name);
  void Shutdown();
  int uploads() const { return uploads_; }

 private:
  std::map<std::string, GLuint> textures_;  // 0: could not be read
  std::map<std::string, MiddleRamp> middles_;
  int uploads_ = 0;
};

}  // namespace kick::desktop
