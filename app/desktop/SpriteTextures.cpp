#include "app/desktop/SpriteTextures.h"

#include <string>

#include "app/desktop/SpritePixels.h"
#include "platform/Files.h"

namespace kick::desktop {

SpriteTexture SpriteTextures::Get(const std::string& name) {
  const SpriteInfo* info = Sprites::Find(name);
  if (!info) return {};
  if (auto it = textures_.find(name); it != textures_.end()) {
    auto middle = middles_.find(name);
    return {it->second, it->second ? info : nullptr, middle != middles_.end() ? &middle->second : nullptr};
  }
  GLuint& slot = textures_[name];
  auto bytes = Files::ReadAllText(info->file);
  SpritePixels pixels;
  std::string error = "cannot be read";
  if (!bytes || !DecodeSpritePixels(*bytes, pixels, error)) {
    Sprites::MarkUnreadable(name, error);
    return {};
  }
  gl.GenTextures(1, &slot);
  gl.BindTexture(GL_TEXTURE_2D, slot);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  gl.GenerateMipmap(GL_TEXTURE_2D);
  // One mip level a pixel, filtered within it: a UI sprite is drawn near its
  // own size (a large window takes its 2x twin), and blending two levels
  // doubles what a software rasteriser reads for every pixel of a panel.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++uploads_;
  const MiddleRamp* middle = nullptr;
  if (MiddleRamp ramp; info->border.any() &&
                       FindMiddleRamp(pixels, info->border.left, info->border.bottom, info->border.right, info->border.top, ramp))
    middle = &(middles_[name] = ramp);
  return {slot, info, middle};
}

void SpriteTextures::Shutdown() {
  for (auto& [name, texture] : textures_)
    if (texture) gl.DeleteTextures(1, &texture);
  textures_.clear();
}

}  // namespace kick::desktop
