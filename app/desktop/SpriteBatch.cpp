#include "app/desktop/SpriteBatch.h"

#include <cstddef>

namespace kick::desktop {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uMode;
out vec4 outColor;
void main() {
  float a;
  if (uMode == 1) {
    float d = length(vUv * 2.0 - 1.0);
    a = clamp(1.0 - d, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  } else if (uMode == 2) {
    vec4 picture = texture(uAtlas, vUv);
    outColor = vColor * picture;
    if (outColor.a <= 0.002) discard;
    return;
  } else {
    a = texture(uAtlas, vUv).r;
  }
  outColor = vec4(vColor.rgb, vColor.a * a);
  if (outColor.a <= 0.002) discard;
}
)";
}  // namespace

void MakeSpriteVertexArray(GLuint& vao, GLuint& vbo) {
  gl.GenVertexArrays(1, &vao);
  gl.GenBuffers(1, &vbo);
  gl.BindVertexArray(vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = sizeof(SpriteVertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
  gl.BindVertexArray(0);
}

bool SpriteBatch::Init(const Font& font, std::string& error) {
  font_ = &font;
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  MakeSpriteVertexArray(vao_, vbo_);

  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                font.atlas().empty() ? nullptr : font.atlas().data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Font::kMaxMipLevel);
  gl.GenerateMipmap(GL_TEXTURE_2D);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void SpriteBatch::Shutdown() {
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (texture_) gl.DeleteTextures(1, &texture_);
  vbo_ = vao_ = texture_ = 0;
  shader_.Release();
}

void SpriteBatch::Begin(const Matrix4x4& mvp, Mode mode) {
  vertices_.clear();
  mvp_ = mvp;
  mode_ = mode;
  picture_ = 0;
}

void SpriteBatch::SetTexture(GLuint picture) {
  if (picture == picture_) return;
  End();
  picture_ = picture;
}

void SpriteBatch::End() {
  if (vertices_.empty()) return;
  shader_.Use();
  gl.UniformMatrix4fv(shader_.Uniform("uMvp"), 1, GL_FALSE, mvp_.m);
  gl.Uniform1i(shader_.Uniform("uAtlas"), 0);
  gl.Uniform1i(shader_.Uniform("uMode"), mode_ == Mode::Disc ? 1 : picture_ ? 2 : 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, picture_ ? picture_ : texture_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  gl.BindVertexArray(0);
  vertices_.clear();
}

void SpriteBatch::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void SpriteBatch::Quad(const Vector3 (&p)[4], const Vector2 (&uv)[4], Color c) {
  SpriteVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
  Triangle(v[0], v[1], v[2]);
  Triangle(v[0], v[2], v[3]);
}

void SpriteBatch::SolidQuad(const Vector3 (&p)[4], Color c) {
  SetTexture(0);
  Vector2 w{font_->whiteU(), font_->whiteV()};
  const Vector2 uv[4] = {w, w, w, w};
  Quad(p, uv, c);
}

void SpriteBatch::SolidRect(float x0, float y0, float x1, float y1, Color c) {
  const Vector3 p[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  SolidQuad(p, c);
}

void SpriteBatch::Text(std::string_view utf8, float size, float x, float baseline, Color c, float z) {
  SetTexture(0);
  glyphs_.clear();
  font_->Layout(utf8, size, x, baseline, glyphs_);
  for (auto& g : glyphs_) {
    const Vector3 p[4] = {{g.x0, g.y0, z}, {g.x0, g.y1, z}, {g.x1, g.y1, z}, {g.x1, g.y0, z}};
    const Vector2 uv[4] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}};
    Quad(p, uv, c);
  }
}

}  // namespace kick::desktop
