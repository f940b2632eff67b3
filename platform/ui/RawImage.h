// RawImage: a UI element showing a render texture (what a minimap or mirror
// camera drew), tinted by its colour. Without a texture it draws its colour.
#pragma once

#include "platform/render/RenderTexture.h"
#include "platform/ui/Graphic.h"

namespace kick {

class RawImage : public Graphic {
 public:
  RenderTexturePtr texture;
  bool flipHorizontally = false;  // a rear-view mirror shows the world mirrored

  std::string Describe() const override;
};

}  // namespace kick
