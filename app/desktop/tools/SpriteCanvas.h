// SpriteCanvas: the small painting kit the sprite tool draws with: a picture
// with y up and coordinates in pixels, shapes filled with 4x4 supersampling
// so edges are smooth, shaded fills (gradients, soft shadows) and the edge
// bleed that keeps filtered edges in their own colour.
#pragma once

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sprites {

struct Rgba {
  float r, g, b, a = 1;
};

inline Rgba Hex(unsigned v, float a = 1) {
  return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
          static_cast<float>(v & 255) / 255.0f, a};
}

// A picture with y up (0 at the bottom), coordinates in pixels.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints `c` wherever `inside(x, y)` holds, blended by the covered share of each pixel.
  void Fill(const std::function<bool(float, float)>& inside, Rgba c) {
    Shade(inside, [c](float, float) { return c; });
  }
  // The same with the colour `at(x, y)` gives for each pixel's centre: gradients, soft edges.
  void Shade(const std::function<bool(float, float)>& inside, const std::function<Rgba(float, float)>& at) {
    constexpr int kSub = 4;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSub,
                           static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSub);
        if (hits) Blend(x, y, at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), static_cast<float>(hits) / (kSub * kSub));
      }
  }
  void Rect(float x0, float y0, float x1, float y1, Rgba c) {
    Fill([=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c);
  }
  void Circle(float cx, float cy, float r, Rgba c) {
    Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, c);
  }
  void Ring(float cx, float cy, float r0, float r1, Rgba c) {
    Fill([=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      return d >= r0 && d <= r1;
    }, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    Fill([=](float x, float y) { return ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry) <= 1; },
         c);
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    Fill([=](float x, float y) {
      if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
      float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)}), dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
      return dx * dx + dy * dy <= r * r;
    }, c);
  }
  // A band of half-width `hw` along the segment a-b.
  void Line(float ax, float ay, float bx, float by, float hw, Rgba c) {
    Fill([=](float x, float y) {
      float vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
      float t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0f, 1.0f) : 0;
      float px = ax + vx * t - x, py = ay + vy * t - y;
      return px * px + py * py <= hw * hw;
    }, c);
  }
  // A five-pointed star.
  void Star(float cx, float cy, float r, Rgba c) {
    Fill([=](float x, float y) {
      // Inside when inside the pentagon of inner points or one of the five tips.
      float a = std::atan2(y - cy, x - cx) - 3.14159265f / 2;
      float sector = 2 * 3.14159265f / 5;
      float k = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2;  // angle from the nearest tip
      float d = std::hypot(x - cx, y - cy);
      float inner = r * 0.4f;
      // The edge from the tip (angle 0, radius r) to the valley (angle sector/2, radius inner).
      float ex0 = r, ey0 = 0, ex1 = inner * std::cos(sector / 2), ey1 = inner * std::sin(sector / 2);
      float px = d * std::cos(std::fabs(k)), py = d * std::sin(std::fabs(k));
      float cross = (ex1 - ex0) * (py - ey0) - (ey1 - ey0) * (px - ex0);
      return cross >= 0;
    }, c);
  }
  // Gives fully transparent pixels the colour of their visible neighbours,
  // so a filtered or mipmapped edge fades out in its own colour, not black.
  void BleedEdges() {
    for (int pass = 0; pass < 4; ++pass) {
      std::vector<Rgba> next = px_;
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
          if (px_[static_cast<size_t>(y) * w_ + x].a > 0 || bled_[static_cast<size_t>(y) * w_ + x]) continue;
          float r = 0, g = 0, b = 0, n = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
              size_t k = static_cast<size_t>(ny) * w_ + nx;
              if (px_[k].a <= 0 && !bled_[k]) continue;
              r += px_[k].r, g += px_[k].g, b += px_[k].b, n += 1;
            }
          if (n > 0) {
            next[static_cast<size_t>(y) * w_ + x] = Rgba{r / n, g / n, b / n, 0};
            newly_.push_back(static_cast<size_t>(y) * w_ + x);
          }
        }
      px_ = next;
      for (size_t k : newly_) bled_[k] = true;
      newly_.clear();
    }
  }

  bool Write(const std::string& path) const {
    std::vector<unsigned char> bytes(static_cast<size_t>(w_) * h_ * 4);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Rgba& p = px_[static_cast<size_t>(y) * w_ + x];
        unsigned char* o = &bytes[(static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4];  // files run top down
        float a = std::clamp(p.a, 0.0f, 1.0f);
        o[0] = static_cast<unsigned char>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        o[1] = static_cast<unsigned char>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        o[2] = static_cast<unsigned char>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        o[3] = static_cast<unsigned char>(std::lround(a * 255));
      }
    return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
  }

 private:
  void Blend(int x, int y, Rgba c, float cover) {
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    float a = c.a * cover;
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
  }
  int w_, h_;
  std::vector<Rgba> px_;
  std::vector<bool> bled_ = std::vector<bool>(static_cast<size_t>(w_) * h_, false);
  std::vector<size_t> newly_;
};

const Rgba kWhite{1, 1, 1, 1};

// A picture the tool writes, by name, with its 9-slice border (pixels on every side; 0 none).
struct NamedSprite {
  std::string name;
  Canvas picture;
  int border = 0;
};

inline Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Rgba Grey(float v, float a = 1) { return {v, v, v, a}; }

// Signed distance from (x, y) to the edge of a rounded rectangle: negative inside.
inline float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
  float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  float qx = std::fabs(x - (x0 + x1) * 0.5f) - hx, qy = std::fabs(y - (y0 + y1) * 0.5f) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace sprites
