// ShadowMap: the sun's depth picture of what lies around the camera's focus,
// sampled by the lit shader so the bike and rider cast shadows (and a bike
// in the air shows how high it flies by the shadow under it). The light's
// box moves in whole texels, so shadows do not shimmer as the camera moves.
#pragma once

#include <string>

#include "app/desktop/GlApi.h"
#include "app/desktop/Shader.h"
#include "platform/render/Matrix4x4.h"

namespace kick::desktop {

class ShadowMap {
 public:
  bool Init(int size, std::string& error);
  void Shutdown();
  bool ready() const { return fbo_ != 0; }

  // The light's view-projection for a box `radius` metres around `focus`,
  // seen along `lightDir`.
  Matrix4x4 Fit(Vector3 lightDir, Vector3 focus, float radius) const;
  // Draws into the depth picture until End (depth shader bound, uModel to set per draw).
  void Begin(const Matrix4x4& lightViewProj);
  void End();
  Shader& depthShader() { return depth_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  Shader depth_;
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace kick::desktop
