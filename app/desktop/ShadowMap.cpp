/*
 * Draws the depth of the scene as a directional light sees it into a square texture the lit shader
 * can compare against. After a successful Init, Fit makes the light's matrix, Begin binds the
 * target and uploads that matrix, the caller draws its instanced shapes, and End goes back to the
 * window's framebuffer. Begin's viewport, depth settings and disabled culling outlast End, so the
 * next pass has to set its own.
 */
#include "app/desktop/ShadowMap.h"

#include <cmath>

namespace kick::desktop {

namespace {

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPos, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

bool ShadowMap::Init(int size, std::string& error) {
  if (!depth_.Build(kDepthVertex, kDepthFragment, error)) return false;
  size_ = size;
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of the test "reference <= stored depth" rather than the depth
  // itself, so the shader needs a shadow sampler.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.GenFramebuffers(1, &fbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment; naming one to draw or read would leave the framebuffer
  // incomplete.
  gl.DrawBuffer(GL_NONE);
  gl.ReadBuffer(GL_NONE);
  bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    error = "the shadow map's framebuffer is incomplete";
    // Also zeroes `fbo_`, so ready() reports false after a failed Init.
    Shutdown();
    return false;
  }
  return true;
}

void ShadowMap::Shutdown() {
  if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
  if (texture_) gl.DeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  depth_.Release();
}

Matrix4x4 ShadowMap::Fit(Vector3 lightDir, Vector3 focus, float radius) const {
  // A light within about 8 degrees of vertical is nearly parallel to Up, which would leave the
  // view's roll undefined.
  Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  Matrix4x4 view = Matrix4x4::Rotate(Quaternion::LookRotation(lightDir, up)).inverse();
  Vector3 f = view.MultiplyPoint3x4(focus);
  // Snaps the focus to the texel grid in light space. With radius 40 and size 2048 a texel is
  // 0.0390625, so x = 1.0 (25.6 texels) becomes 25 texels, 0.9765625.
  const float texel = 2 * radius / static_cast<float>(size_);
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // Deep enough toward the sun that tall things beside the box still cast into it.
  return Matrix4x4::Ortho(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - 4 * radius, f.z + 2 * radius) * view;
}

void ShadowMap::Begin(const Matrix4x4& lightViewProj) {
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.Viewport(0, 0, size_, size_);
  // Scissor and depth mask also govern glClear, so both are set before it; otherwise old depths
  // could survive.
  gl.Disable(GL_SCISSOR_TEST);
  gl.DepthMask(GL_TRUE);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Disable(GL_CULL_FACE);  // thin parts (fenders, rods) have no inside to cull
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so lit surfaces do not shadow
  // themselves.
  gl.PolygonOffset(1.5f, 3.0f);
  depth_.Use();
  gl.UniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
}

void ShadowMap::End() {
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kick::desktop
