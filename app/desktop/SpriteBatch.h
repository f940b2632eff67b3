// SpriteBatch: textured, coloured triangles streamed to the GPU in one
// buffer: UI panels, text, billboards. Text and solid shapes sample the font
// atlas (solid shapes use its white texel), so they share one draw call;
// a sprite's picture is its own texture, and switching to it or back draws
// what was batched so far.
#pragma once

#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/Shader.h"
#include "platform/Color.h"
#include "platform/Vector.h"
#include "platform/render/Matrix4x4.h"

namespace kick::desktop {

struct SpriteVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// Makes a vertex array and its buffer laid out as SpriteVertex (position at
// 0, uv at 1, colour at 2); the buffer is left bound to GL_ARRAY_BUFFER.
void MakeSpriteVertexArray(GLuint& vao, GLuint& vbo);

class SpriteBatch {
 public:
  enum class Mode { Atlas, Disc };  // Disc: a soft round particle, no texture

  bool Init(const Font& font, std::string& error);
  void Shutdown();

  void Begin(const Matrix4x4& mvp, Mode mode = Mode::Atlas);
  void End();  // draws what was added since Begin
  // What the following triangles sample: a colour picture, or 0 for the
  // font atlas (the default after Begin).
  void SetTexture(GLuint picture);
  // Draw calls made since the last ResetStats.
  int drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

  void Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void Quad(const Vector3 (&p)[4], const Vector2 (&uv)[4], Color color);
  void SolidQuad(const Vector3 (&p)[4], Color color);
  void SolidRect(float x0, float y0, float x1, float y1, Color color);
  // One line of text with its baseline at (x, baseline) in the batch's units.
  void Text(std::string_view utf8, float size, float x, float baseline, Color color, float z = 0);

  const Font& font() const { return *font_; }

 private:
  const Font* font_ = nullptr;
  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
  std::vector<SpriteVertex> vertices_;
  std::vector<GlyphQuad> glyphs_;
  Matrix4x4 mvp_;
  Mode mode_ = Mode::Atlas;
  GLuint picture_ = 0;
  int drawCalls_ = 0;
};

}  // namespace kick::desktop
