// Color: a linear RGBA colour with float channels in [0, 1] (alpha 1 = opaque).
// Plain value, used for UI tints, text colours and materials.
#pragma once

#include <cstdint>

namespace kick {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Blue() { return {0, 0, 1, 1}; }
  static Color Cyan() { return {0, 1, 1, 1}; }
  static Color Magenta() { return {1, 0, 1, 1}; }
  // The engine's yellow is slightly warm, not pure (1, 1, 0).
  static Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }

  // Per channel, t clamped to [0, 1].
  static Color Lerp(Color from, Color to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

inline Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
inline Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
inline bool operator!=(Color x, Color y) { return !(x == y); }

// A colour in 8-bit channels (vertex colours written by the thousand).
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace kick
