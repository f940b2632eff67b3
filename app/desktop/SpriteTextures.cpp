/*
 * Looks up a sprite by name, and on first use reads its file, decodes it, turns it upside down and
 * uploads it with mipmaps. The map holds one entry per attempted sprite, with 0 marking a failure,
 * so neither success nor failure is repeated until Shutdown empties it. Calls need a current GL
 * context.
 */
#include "app/desktop/SpriteTextures.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

#include "platform/Files.h"

namespace kick::desktop {

SpriteTexture SpriteTextures::Get(const std::string& name) {
  const SpriteInfo* info = Sprites::Find(name);
  if (!info) return {};
  if (auto it = textures_.find(name); it != textures_.end()) return {it->second, it->second ? info : nullptr};
  // Creates the entry as 0 before the file is read, so each failure below is remembered without
  // further work. References into a std::map stay valid, so the texture name can be written
  // through slot later.
  GLuint& slot = textures_[name];
  auto bytes = Files::ReadAllText(info->file);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = nullptr;
  if (bytes)
    pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                                   &h, &channels, 4);
  if (!pixels) {
    Sprites::MarkUnreadable(name, bytes ? std::string("cannot be decoded (") + stbi_failure_reason() + ")"
                                        : std::string("cannot be read"));
    return {};
  }
  // Rows from the bottom up, as the UI's y axis runs.
  std::vector<stbi_uc> flipped(static_cast<size_t>(w) * h * 4);
  // Row y comes from row h - 1 - y: with three rows, row 0 takes row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * w * 4));
  stbi_image_free(pixels);
  gl.GenTextures(1, &slot);
  gl.BindTexture(GL_TEXTURE_2D, slot);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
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
