/*
 * Keeps one off-screen framebuffer per render texture id, each with a colour texture and a depth
 * buffer, and paints that colour on screen as a tinted quad. Bind makes or resizes a target on
 * demand, and ColorOf and Holds look it up in the same map without adding to it. Init must succeed
 * before DrawQuad shows anything, while Bind does not depend on it. Collect and Shutdown delete GL
 * objects, so they need the GL context current, as drawing does.
 */
#include "app/desktop/RenderTextures.h"

#include "platform/render/Camera.h"

namespace kick::desktop {

namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture's own alpha is replaced by 1, so the opacity of the quad comes from uTint alone.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 outColor;
void main() { outColor = vec4(texture(uTexture, vUv).rgb, 1.0) * uTint; }
)";

}  // namespace

RenderTextures& RenderTextures::Get() {
  static RenderTextures textures;
  return textures;
}

bool RenderTextures::Init(std::string& error) {
  if (ready_) return true;
  if (!quad_.Build(kVertex, kFragment, error)) return false;
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Room for one quad: 6 vertices of 4 floats (x, y, u, v). DrawQuad refills exactly these 24
  // floats, so the two sizes must change together.
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(float) * 24, nullptr, GL_DYNAMIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, nullptr);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 4, reinterpret_cast<void*>(sizeof(float) * 2));
  gl.BindVertexArray(0);
  ready_ = true;
  return true;
}

void RenderTextures::Shutdown() {
  for (auto& [id, t] : targets_) {
    gl.DeleteFramebuffers(1, &t.fbo);
    gl.DeleteTextures(1, &t.color);
    gl.DeleteRenderbuffers(1, &t.depth);
  }
  targets_.clear();
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  // Zeroed names keep a second Shutdown from deleting them again, and with ready_ cleared Init can
  // build everything anew.
  vao_ = vbo_ = 0;
  quad_.Release();
  ready_ = false;
}

bool RenderTextures::Bind(RenderTexture& texture) {
  // An unknown id gets an empty Target here; its fbo of 0 sends it into the creation branch below.
  Target& t = targets_[texture.id()];
  // Storage is fixed to one size, so a change in either dimension replaces all three objects and
  // the old picture is lost.
  if (!t.fbo || t.width != texture.width() || t.height != texture.height()) {
    if (t.fbo) {
      gl.DeleteFramebuffers(1, &t.fbo);
      gl.DeleteTextures(1, &t.color);
      gl.DeleteRenderbuffers(1, &t.depth);
    }
    t.width = texture.width();
    t.height = texture.height();
    gl.GenTextures(1, &t.color);
    gl.BindTexture(GL_TEXTURE_2D, t.color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenRenderbuffers(1, &t.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, t.width, t.height);
    gl.GenFramebuffers(1, &t.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  // Stays bound on return: the caller draws into it, then must bind its next framebuffer itself,
  // as SceneRenderer::Draw does.
  gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl.Viewport(0, 0, t.width, t.height);
  texture.frame += 1;
  return true;
}

GLuint RenderTextures::ColorOf(const RenderTexture& texture) const {
  auto it = targets_.find(texture.id());
  return it == targets_.end() ? 0 : it->second.color;
}

// A resized texture answers false until the next Bind, which makes SceneRenderer::Draw render it
// at once instead of waiting for its turn.
bool RenderTextures::Holds(const RenderTexture& texture) const {
  auto it = targets_.find(texture.id());
  return it != targets_.end() && it->second.fbo && it->second.width == texture.width() && it->second.height == texture.height();
}

void RenderTextures::DrawQuad(const RenderTexture& texture, const Vector2 (&c)[4], float screenWidth, float screenHeight,
                              float r, float g, float b, float a, bool flip) {
  GLuint color = ColorOf(texture);
  if (!ready_ || !color) return;
  // Mirroring swaps only u: with flip the left corners sample u = 1 and the right ones u = 0,
  // while v is unchanged.
  float u0 = flip ? 1.0f : 0.0f, u1 = flip ? 0.0f : 1.0f;
  // Two triangles: bottom-left, top-left, top-right and bottom-left, top-right, bottom-right.
  float v[24] = {c[0].x, c[0].y, u0, 0, c[1].x, c[1].y, u0, 1, c[2].x, c[2].y, u1, 1,
                 c[0].x, c[0].y, u0, 0, c[2].x, c[2].y, u1, 1, c[3].x, c[3].y, u1, 0};
  quad_.Use();
  float screen[2] = {screenWidth, screenHeight};
  gl.Uniform2fv(quad_.Uniform("uScreen"), 1, screen);
  float tint[4] = {r, g, b, a};
  gl.Uniform4fv(quad_.Uniform("uTint"), 1, tint);
  gl.Uniform1i(quad_.Uniform("uTexture"), 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, color);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.BindVertexArray(0);
}

void RenderTextures::Collect() {
  // A texture is kept while some camera still draws into it.
  std::unordered_map<std::uint64_t, bool> live;
  // Only cameras count as holders: a texture still shown by the UI but targeted by none loses its
  // pixels, and DrawQuad then skips it because ColorOf gives 0.
  for (Camera* c : Camera::All())
    if (c->targetTexture) live[c->targetTexture->id()] = true;
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!live.count(it->first)) {
      gl.DeleteFramebuffers(1, &it->second.fbo);
      gl.DeleteTextures(1, &it->second.color);
      gl.DeleteRenderbuffers(1, &it->second.depth);
      // erase returns the next entry, since the erased iterator can no longer be advanced.
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kick::desktop
