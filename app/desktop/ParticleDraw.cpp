/*
 * Gathers the visible particles of all enabled systems with their screen areas, derives from those
 * areas a cap per particle, then thins what exceeds it and draws the rest from one vertex buffer.
 * Gathering has to finish before the first particle is kept or dropped, because the cap depends on
 * the sum of all areas. The fill budget is shared by every batch, while each batch owns its
 * program and buffers, which Init must create before Draw does anything.
 */
#include "app/desktop/ParticleDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace kick::desktop {

namespace {

// At 1000 x 500 pixels, 3 screens allow 1,500,000 pixels of particles.
float budgetScreens = 3;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aDisc;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vDisc;
out vec4 vColor;
void main() {
  vDisc = aDisc;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Dense in the middle, gone at the rim: (1 - r^2)^2 follows the smoothstep
// of 1 - r within a few percent.
const char* kFragment = R"(#version 330 core
in vec2 vDisc;
in vec4 vColor;
out vec4 outColor;
void main() {
  float t = clamp(1.0 - dot(vDisc, vDisc), 0.0, 1.0);
  outColor = vec4(vColor.rgb, vColor.a * t * t);
}
)";

// The unit disc's circumscribed octagon, as six triangles from its first corner.
struct Octagon {
  Vector2 corner[8];
  // The sides, not the corners, touch the unit circle, so corners lie at 1 / cos(22.5 degrees),
  // about 1.08. Starting half a step round puts the first at (1, 0.41), which keeps the octagon
  // inside the -1 .. 1 quad. The fragment shader's clamp makes the part beyond the circle
  // transparent.
  Octagon() {
    const float r = 1.0f / std::cos(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i) {
      const float a = 3.14159265f / 8.0f + static_cast<float>(i) * 3.14159265f / 4.0f;
      corner[i] = {std::cos(a) * r, std::sin(a) * r};
    }
  }
};
const Octagon kOctagon;

// A particle that passed the culling, with its centre in world space and its clipped area in
// pixels; id and salt decide whether it stays.
struct Visible {
  Vector3 center;
  float size;
  Color color;
  float area;
  uint32_t id, salt;
};

}  // namespace

void SetParticleFillBudget(float screens) { budgetScreens = std::max(screens, 0.0f); }
float ParticleFillBudget() { return budgetScreens; }

float ParticleScreenArea(const Matrix4x4& viewProj, Vector3 center, Vector3 right, Vector3 up, float size, float w, float h) {
  const Vector4 c = viewProj.Multiply({center.x, center.y, center.z, 1});
  // The quad faces the camera: all of it lies at its centre's depth.
  if (c.w <= 1e-4f) return 0;
  const Vector3 rx = right * (size * 0.5f), uy = up * (size * 0.5f);
  const Vector4 cr = viewProj.Multiply({center.x + rx.x, center.y + rx.y, center.z + rx.z, 1});
  const Vector4 cu = viewProj.Multiply({center.x + uy.x, center.y + uy.y, center.z + uy.z, 1});
  const float x = c.x / c.w, y = c.y / c.w;
  // Half extents in pixels: the corner offsets projected, whichever axis they lean on.
  const float dx1 = cr.x / cr.w - x, dy1 = cr.y / cr.w - y, dx2 = cu.x / cu.w - x, dy2 = cu.y / cu.w - y;
  // Clip coordinates span 2 across the viewport, hence the half: an offset of 0.1 at a width of
  // 1000 is 50 pixels. Adding both axes gives the bounding box even when the quad is rolled on
  // screen.
  const float hx = (std::fabs(dx1) + std::fabs(dx2)) * 0.5f * w, hy = (std::fabs(dy1) + std::fabs(dy2)) * 0.5f * h;
  const float px = (x * 0.5f + 0.5f) * w, py = (y * 0.5f + 0.5f) * h;
  const float cw = std::min(px + hx, w) - std::max(px - hx, 0.0f);
  const float ch = std::min(py + hy, h) - std::max(py - hy, 0.0f);
  // Both sides are tested, since two negative overlaps would multiply to a positive area.
  return cw > 0 && ch > 0 ? cw * ch : 0;
}

// Takes a copy because it sorts. Areas 10, 20 and 100 with a budget of 90: the shares are 30, 40
// and then 60, which 100 exceeds, so the cap is 60 and 10 + 20 + 60 fills the budget.
float ParticleAreaCap(std::vector<float> areas, float budget) {
  double total = 0;
  for (float a : areas) total += a;
  if (total <= budget) return std::numeric_limits<float>::infinity();
  // Water filling: small particles keep their whole area, the budget left
  // is shared evenly by the rest.
  std::sort(areas.begin(), areas.end());
  double left = std::max(budget, 0.0f);
  const size_t n = areas.size();
  for (size_t i = 0; i < n; ++i) {
    const double share = left / static_cast<double>(n - i);
    if (areas[i] > share) return static_cast<float>(share);
    left -= areas[i];
  }
  return std::numeric_limits<float>::infinity();
}

// Alpha 0.5 at keep 0.5 becomes 1 - 0.5^2 = 0.75: one such layer lets through 0.25, as two of the
// old ones did.
float ThinnedAlpha(float alpha, float keep) {
  if (keep >= 1) return alpha;
  if (keep <= 0) return 1;
  // n layers of alpha a let (1 - a)^n through; keep * n layers must let the same through.
  return 1.0f - std::pow(1.0f - std::clamp(alpha, 0.0f, 1.0f), 1.0f / keep);
}

// Hashes id and salt to a fixed threshold, so a falling keep only removes particles and a rising
// one brings the same ones back.
bool KeepParticle(uint32_t id, uint32_t salt, float keep) {
  if (keep >= 1) return true;
  uint32_t x = id * 0x9e3779b1u ^ salt;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // The top 24 bits fit a float exactly, so the result stays below 1; a hash of 0x80000000 gives
  // 0.5 and is kept at 0.6 but not at 0.4.
  return static_cast<float>(x >> 8) * (1.0f / 16777216.0f) < keep;
}

bool ParticleBatch::Init(std::string& error) {
  // On failure vao_ stays 0, which makes Draw return at once.
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  MakeSpriteVertexArray(vao_, vbo_);
  return true;
}

void ParticleBatch::Shutdown() {
  if (vbo_) gl.DeleteBuffers(1, &vbo_);
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  vbo_ = vao_ = 0;
  shader_.Release();
}

ParticleDrawStats ParticleBatch::Draw(const Camera& camera, const Matrix4x4& viewProj, int viewportWidth, int viewportHeight) {
  ParticleDrawStats stats;
  if (!vao_) return stats;
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  const float w = static_cast<float>(viewportWidth), h = static_cast<float>(viewportHeight);
  // Static, so their memory is reused between calls; all batches share them, so calls must not
  // overlap.
  static std::vector<Visible> visible;
  static std::vector<float> areas;
  visible.clear();
  areas.clear();
  for (ParticleSystem* ps : ParticleSystem::All()) {
    if (!ps->isActiveAndEnabled() || !camera.RendersLayer(ps->gameObject().layer())) continue;
    const Transform& t = ps->transform();
    // Tells apart equal ids in different systems, and holds still as long as the system stays at
    // its address.
    const auto salt = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ps) >> 4);
    for (const Particle& p : ps->particles()) {
      if (p.color.a <= 0.002f || p.size <= 0) continue;
      Vector3 c = ps->localSpace ? t.position() + t.rotation() * p.position : p.position;
      const float area = ParticleScreenArea(viewProj, c, right, up, p.size, w, h);
      if (area <= 0) continue;  // behind the camera or off screen
      visible.push_back({c, p.size, p.color, area, p.id, salt});
      areas.push_back(area);
    }
  }
  const float cap = budgetScreens > 0 ? ParticleAreaCap(areas, budgetScreens * w * h) : std::numeric_limits<float>::infinity();
  vertices_.clear();
  for (const Visible& v : visible) {
    Color color = v.color;
    if (v.area > cap) {
      // With a cap of 60 an area of 240 gets keep 0.25, an expected cost of 60 pixels.
      const float keep = cap / v.area;
      if (!KeepParticle(v.id, v.salt, keep)) {
        ++stats.thinned;
        continue;
      }
      color.a = ThinnedAlpha(color.a, keep);
    }
    const Vector3 rx = right * (v.size * 0.5f), uy = up * (v.size * 0.5f);
    Vertex corner[8];
    for (int i = 0; i < 8; ++i) {
      const Vector2 k = kOctagon.corner[i];
      const Vector3 p = v.center + rx * k.x + uy * k.y;
      corner[i] = {p.x, p.y, p.z, k.x, k.y, color.r, color.g, color.b, color.a};
    }
    // Separate triangles, 18 vertices a disc, let all discs share one draw call.
    for (int i = 1; i + 1 < 8; ++i) {
      vertices_.push_back(corner[0]);
      vertices_.push_back(corner[i]);
      vertices_.push_back(corner[i + 1]);
    }
    ++stats.drawn;
    stats.pixels += v.area;
  }
  if (vertices_.empty()) return stats;
  shader_.Use();
  gl.UniformMatrix4fv(shader_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl.BindVertexArray(0);
  return stats;
}

}  // namespace kick::desktop
