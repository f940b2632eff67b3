// RenderTextures: the pixels behind the render model's RenderTextures. A
// camera with a target texture draws into that texture's framebuffer before
// the screen is drawn; UI raw images show the texture as a quad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/desktop/GlApi.h"
#include "app/desktop/Shader.h"
#include "platform/Vector.h"
#include "platform/render/RenderTexture.h"

namespace kick::desktop {

class RenderTextures {
 public:
  // The one set of the window's GL context.
  static RenderTextures& Get();

  bool Init(std::string& error);
  void Shutdown();
  // Binds the texture's framebuffer (made or resized as needed) and sets the
  // viewport to it. False when the driver refuses one.
  bool Bind(RenderTexture& texture);
  // The texture's colour, 0 before a camera first drew into it.
  GLuint ColorOf(const RenderTexture& texture) const;
  // Whether a camera has drawn into the texture at its present size.
  bool Holds(const RenderTexture& texture) const;
  // The texture in the screen corners (bottom-left, top-left, top-right,
  // bottom-right, pixels), tinted; mirrored left to right when asked.
  void DrawQuad(const RenderTexture& texture, const Vector2 (&corners)[4], float screenWidth, float screenHeight,
                float r, float g, float b, float a, bool flip);
  // Frees the framebuffers of textures nobody holds any more.
  void Collect();

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<std::uint64_t, Target> targets_;
  Shader quad_;
  GLuint vao_ = 0, vbo_ = 0;
  bool ready_ = false;
};

}  // namespace kick::desktop
