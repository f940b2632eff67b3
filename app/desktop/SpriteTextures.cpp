#include "app/desktop/SpriteTextures.h"

#include <string>

#include "app/desktop/SpritePixels.h"
#include "platform/Files.h"

namespace kick::desktop {

SpriteTexture SpriteTextures::Get(const std::string& name) {
  const SpriteInfo* info = Sprites::Find(name);
  if (!info) return {};
  if (auto it = textures_.find(name); it != textures_.end()) return {it->second, it->second ? info : nullptr};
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
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++uploads_;
  return {slot, info};
}

void SpriteTextures::Shutdown() {
  for (auto& [name, texture] : textures_)
    if (texture) gl.DeleteTextures(1, &texture);
  textures_.clear();
}

}  // namespace kick::desktop
