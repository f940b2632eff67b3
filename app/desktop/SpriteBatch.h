// SpriteBatch: textured, coloured triangles streamed to the GPU in one
// buffer: UI panels, text, billboards. Text samples the font atlas, a
// sprite's picture is its own texture, and solid shapes sample nothing (a
// software rasteriser pays for every filtered lookup, and a panel's pixels
// are many); switching between them draws what was batched so far.
// Deferred, as the UI draws, the batch keeps what it is given as pieces and
// draws them at the end in as few draws as their overlaps allow.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/desktop/UiDrawOrder.h"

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
  // The following triangles are their vertices' colour alone (solid shapes
  // set it themselves).
  void SetSolid();

  // Deferred drawing, for the UI: from BeginDeferred to EndDeferred what is
  // added is kept in pieces, a new one at every change of texture, of clip
  // and at NextPiece (each element its own); EndDeferred draws them, the
  // pieces of one texture and state together wherever no other piece
  // overlapping them comes between (UiDrawOrder), with the picture painter's
  // order gives.
  void BeginDeferred(const Matrix4x4& mvp);
  void NextPiece();
  // Cuts the pieces that follow to these window pixels (none: the whole window).
  void SetClip(const std::optional<UiBox>& clip);
  // A piece drawn by other means in its place (a camera's picture), covering `box`.
  void Custom(const UiBox& box, std::function<void()> draw);
  void EndDeferred();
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
  // What a run of triangles samples, and where it is cut (deferred only).
  struct State {
    GLuint picture = 0;  // 0: the font atlas, unless solid
    bool solid = false;
    std::optional<UiBox> clip;
    bool operator==(const State&) const = default;
  };
  struct Piece {
    int key;       // its State in states_, or its own for a custom piece
    size_t first;  // vertices in vertices_
    size_t count;
    UiBox box;
    std::function<void()> custom;
    std::optional<UiBox> clip;
  };
  void Use(const State& state);
  void SetState(const State& state);
  void ClosePiece();
  int KeyOf(const State& state);

  const Font* font_ = nullptr;
  static constexpr int kModes = 4;
  Shader shaders_[kModes];
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
  std::vector<SpriteVertex> vertices_;
  std::vector<GlyphQuad> glyphs_;
  Matrix4x4 mvp_;
  Mode mode_ = Mode::Atlas;
  State state_;
  int drawCalls_ = 0;
  bool deferred_ = false;
  size_t pieceStart_ = 0;  // the open piece's first vertex
  std::vector<Piece> pieces_;
  std::vector<State> states_;  // deferred keys: the distinct states met
  std::vector<int> pieceKeys_;
  std::vector<UiBox> pieceBoxes_;
  std::vector<size_t> order_;
  std::vector<UiDraw> draws_;
  std::vector<SpriteVertex> ordered_;
  std::vector<std::pair<size_t, size_t>> drawVertices_;  // each draw's first vertex and count in ordered_
};

}  // namespace kick::desktop
