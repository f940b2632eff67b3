/*
 * Gathers coloured triangles on the CPU and draws them as font glyphs, soft discs, pictures or
 * solid fills. Between Begin and End, a change of state draws at once what was gathered under the
 * old one. Between BeginDeferred and EndDeferred it only closes a piece; the pieces are then
 * reordered by OrderUiPieces, uploaded together and drawn with as few state changes as that order
 * gives. Both ways share `vertices_` and `state_`, so one batch runs one of them at a time.
 */
#include "app/desktop/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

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

// One program per way of colouring a pixel: a software rasteriser runs
// every branch of a shader on every pixel, so a mode picked by a uniform
// would pay for all the texture lookups of the others.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
#if MODE == 1
  float d = length(vUv * 2.0 - 1.0);
  float a = clamp(1.0 - d, 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
  outColor = vec4(vColor.rgb, vColor.a * a);
#elif MODE == 2
  outColor = vColor * texture(uAtlas, vUv);
#elif MODE == 3
  outColor = vColor;
#else
  outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#endif
  if (outColor.a <= 0.002) discard;
}
)";

// The programs by mode: 0 the font atlas, 1 a soft disc, 2 a picture, 3 solid.
constexpr int kAtlas = 0, kDisc = 1, kPicture = 2, kSolid = 3;

}  // namespace

// The attribute numbers match the layout locations in kVertex. The vertex array remembers the
// buffer for each attribute but not the GL_ARRAY_BUFFER binding itself, so uploads bind the buffer
// again.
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
  // Only the address is kept: the font has to outlive the batch's drawing.
  font_ = &font;
  for (int m = 0; m < kModes; ++m) {
    // GLSL wants #version ahead of everything else, so it and MODE are put in front of the shared
    // body. `m` is the mode number that kAtlas to kSolid name.
    const std::string fragment = "#version 330 core\n#define MODE " + std::to_string(m) + "\n" + kFragment;
    if (!shaders_[m].Build(kVertex, fragment.c_str(), error)) return false;
  }
  MakeSpriteVertexArray(vao_, vbo_);

  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  // Atlas rows are one byte a pixel with no padding. Under GL's default alignment of 4, a
  // 510-pixel row would be read as 512 bytes and the picture would skew.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                font.atlas().empty() ? nullptr : font.atlas().data());
  // Set before the mipmaps are made, so the chain stops at this level and sampling never asks for
  // a smaller one.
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
  for (Shader& s : shaders_) s.Release();
}

// Vertices still waiting from before are dropped, not drawn, so End has to come before the next
// Begin.
void SpriteBatch::Begin(const Matrix4x4& mvp, Mode mode) {
  vertices_.clear();
  mvp_ = mvp;
  mode_ = mode;
  state_ = {};
  deferred_ = false;
}

// The vertices gathered so far belong to the old state, so they are drawn or closed off before
// `state_` changes. Setting the same state again breaks nothing up.
void SpriteBatch::SetState(const State& state) {
  if (state == state_) return;
  if (deferred_)
    ClosePiece();
  else
    End();
  state_ = state;
}

// Picture 0 stands for the font atlas. The clip is carried over, here and in SetSolid.
void SpriteBatch::SetTexture(GLuint picture) { SetState({picture, false, state_.clip}); }

void SpriteBatch::SetSolid() { SetState({0, true, state_.clip}); }

void SpriteBatch::Use(const State& state) {
  // Disc mode overrides the state; after that solid wins over a picture, and the atlas is what
  // remains.
  Shader& shader = shaders_[mode_ == Mode::Disc ? kDisc : state.solid ? kSolid : state.picture ? kPicture : kAtlas];
  shader.Use();
  gl.UniformMatrix4fv(shader.Uniform("uMvp"), 1, GL_FALSE, mvp_.m);
  gl.Uniform1i(shader.Uniform("uAtlas"), 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, state.picture ? state.picture : texture_);
}

// Does nothing while deferring, where only EndDeferred draws. Matrix, mode and state are kept, so
// SetState can flush through here and gathering goes on.
void SpriteBatch::End() {
  if (deferred_ || vertices_.empty()) return;
  Use(state_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
                GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  gl.BindVertexArray(0);
  vertices_.clear();
}

namespace {

// Boxes that do not meet come out inverted: 0..10 cut by 20..30 gives 20..10, which Empty
// recognises.
UiBox Cut(UiBox box, const std::optional<UiBox>& clip) {
  if (!clip) return box;
  return {std::max(box.x0, clip->x0), std::max(box.y0, clip->y0), std::min(box.x1, clip->x1), std::min(box.y1, clip->y1)};
}

// Written as a negated "less than" so that a NaN edge counts as empty too.
bool Empty(const UiBox& b) { return !(b.x0 < b.x1 && b.y0 < b.y1); }

void Scissor(const std::optional<UiBox>& clip) {
  if (!clip) {
    gl.Disable(GL_SCISSOR_TEST);
    return;
  }
  // Rounds outward so partly covered pixels stay: 10.4..20.2 becomes 10..21, a width of 11. An
  // inverted clip gets size 0, since GL rejects negative sizes.
  const int x0 = static_cast<int>(std::floor(clip->x0)), y0 = static_cast<int>(std::floor(clip->y0));
  const int x1 = static_cast<int>(std::ceil(clip->x1)), y1 = static_cast<int>(std::ceil(clip->y1));
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace

void SpriteBatch::BeginDeferred(const Matrix4x4& mvp) {
  Begin(mvp, Mode::Atlas);
  deferred_ = true;
  pieceStart_ = 0;
  pieces_.clear();
  states_.clear();
}

// Equal states share an index, and that index is the piece's key. The clip is part of the state,
// so pieces under different clips get different keys.
int SpriteBatch::KeyOf(const State& state) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i] == state) return static_cast<int>(i);
  states_.push_back(state);
  return static_cast<int>(states_.size() - 1);
}

void SpriteBatch::ClosePiece() {
  if (vertices_.size() == pieceStart_) return;
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starts inside out, so the first vertex sets all four edges.
  UiBox box{inf, inf, -inf, -inf};
  for (size_t i = pieceStart_; i < vertices_.size(); ++i) {
    const SpriteVertex& v = vertices_[i];
    // The box is in the vertices' own coordinates, before the matrix, while Scissor passes the
    // clip on as pixels. Clipping therefore needs a matrix whose units are framebuffer pixels.
    box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)};
  }
  box = Cut(box, state_.clip);
  if (Empty(box)) {
    vertices_.resize(pieceStart_);  // nothing of it shows
    return;
  }
  pieces_.push_back({KeyOf(state_), pieceStart_, vertices_.size() - pieceStart_, box, {}, state_.clip});
  pieceStart_ = vertices_.size();
}

// Splits shapes that share a state into pieces with their own boxes. One piece holding two distant
// shapes would have a box that also covers the gap between them.
void SpriteBatch::NextPiece() {
  if (deferred_) ClosePiece();
}

void SpriteBatch::SetClip(const std::optional<UiBox>& clip) { SetState({state_.picture, state_.solid, clip}); }

// Closes the current piece first, so what was drawn before stays ahead in the list. Keys here are
// negative and differ as the list grows: after three pieces the key is -4. The callback runs in
// EndDeferred, so what it refers to must live until then; when its box is clipped away it never
// runs.
void SpriteBatch::Custom(const UiBox& box, std::function<void()> draw) {
  ClosePiece();
  const UiBox cut = Cut(box, state_.clip);
  if (Empty(cut)) return;
  // A key of its own: it shares its draw with nothing.
  pieces_.push_back({-1 - static_cast<int>(pieces_.size()), vertices_.size(), 0, cut, std::move(draw), state_.clip});
}

void SpriteBatch::EndDeferred() {
  if (!deferred_) return;
  ClosePiece();
  deferred_ = false;
  pieceKeys_.clear();
  pieceBoxes_.clear();
  for (const Piece& p : pieces_) {
    pieceKeys_.push_back(p.key);
    pieceBoxes_.push_back(p.box);
  }
  // Keys and boxes run parallel to `pieces_`. `order_` receives piece indices, and each entry of
  // `draws_` is a stretch of `order_` drawn in one go.
  OrderUiPieces(pieceKeys_, pieceBoxes_, order_, draws_);
  // Every draw's vertices one after another, sent in one upload.
  ordered_.clear();
  drawVertices_.clear();
  for (const UiDraw& d : draws_) {
    const size_t first = ordered_.size();
    // For example, pieces A (6 vertices), B (6) and C (3), ordered A, C, B with A and C in one
    // draw, give the ranges (0, 9) and (9, 6).
    for (size_t k = d.first; k < d.first + d.count; ++k) {
      const Piece& p = pieces_[order_[k]];
      ordered_.insert(ordered_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(p.first),
                      vertices_.begin() + static_cast<std::ptrdiff_t>(p.first + p.count));
    }
    // A custom piece adds an empty range, which keeps `drawVertices_` in step with `draws_`.
    drawVertices_.emplace_back(first, ordered_.size() - first);
  }
  if (!ordered_.empty()) {
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(SpriteVertex)), ordered_.data(),
                  GL_STREAM_DRAW);
  }
  std::optional<UiBox> scissor;
  for (size_t i = 0; i < draws_.size(); ++i) {
    const UiDraw& d = draws_[i];
    const Piece& head = pieces_[order_[d.first]];
    // The first piece speaks for its whole draw, as one key means one clip. The first draw always
    // sets the scissor: an unclipped one would equal the empty start value and leave GL's earlier
    // scissor in force.
    if (head.clip != scissor || i == 0) {
      scissor = head.clip;
      Scissor(scissor);
    }
    if (head.custom) {
      // The callback may change program, texture and vertex array, since every later draw binds
      // its own. It must leave the scissor as it found it, because that is set again only when the
      // clip changes.
      head.custom();
      continue;
    }
    Use(states_[static_cast<size_t>(d.key)]);
    gl.BindVertexArray(vao_);
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(drawVertices_[i].first), static_cast<GLsizei>(drawVertices_[i].second));
    ++drawCalls_;
  }
  gl.BindVertexArray(0);
  gl.Disable(GL_SCISSOR_TEST);
  vertices_.clear();
  pieces_.clear();
  state_ = {};
}

void SpriteBatch::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void SpriteBatch::Quad(const Vector3 (&p)[4], const Vector2 (&uv)[4], Color c) {
  SpriteVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
  // The corners run around the edge; both triangles share the diagonal from 0 to 2 and wind the
  // same way.
  Triangle(v[0], v[1], v[2]);
  Triangle(v[0], v[2], v[3]);
}

void SpriteBatch::SolidQuad(const Vector3 (&p)[4], Color c) {
  SetSolid();
  Vector2 w{font_->whiteU(), font_->whiteV()};
  const Vector2 uv[4] = {w, w, w, w};
  Quad(p, uv, c);
}

void SpriteBatch::SolidRect(float x0, float y0, float x1, float y1, Color c) {
  const Vector3 p[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  SolidQuad(p, c);
}

void SpriteBatch::Text(std::string_view utf8, float size, float x, float baseline, Color c, float z) {
  // Returns to the font atlas and ends a solid state left by an earlier shape, which would fill
  // the glyphs' boxes.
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
