// The UI skin's pictures: light grey and white so an image's colour tints
// them (a blue button stays blue, a locked one grey), with the depth baked
// in: rounded corners, a gradient lit from above, a darker lip under a
// button's face, a soft shadow to lay under panels and buttons, and the
// keys' focus ring. Each is drawn at 1x and at 2x (NAME_2x) from the same
// shapes, so a large window draws the 2x one shrunk instead of the 1x one
// stretched.
#include "app/desktop/tools/SkinSprites.h"

namespace sprites {

namespace {

// The face of a raised piece: lit from the top (1) to `bottom` at its foot.
std::function<Rgba(float, float)> LitFrom(float y0, float y1, float bottom) {
  return [=](float, float y) { return Grey(bottom + (1 - bottom) * std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

std::function<bool(float, float)> InRound(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, r) <= 0; };
}

Canvas Panel(float k) {
  const float s = 64 * k, r = 14 * k, rim = 1.5f * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Fill(InRound(0, 0, s, s, r), Grey(1));  // a light rim all round
  c.Shade(InRound(rim, rim, s - rim, s - rim, r - rim), LitFrom(0, s, 0.8f));
  // A thin highlight along the top edge, as light catching a bevel.
  c.Fill([=](float x, float y) {
    return y > s * 0.5f && RoundRectDistance(x, y, rim, rim, s - rim, s - rim, r - rim) <= 0 &&
           RoundRectDistance(x, y, rim, rim, s - rim, s - rim - 1.5f * k, r - rim) > 0;
  }, Grey(1, 0.7f));
  return c;
}

Canvas Button(float k, bool pressed) {
  const float s = 64 * k, r = 16 * k, lip = 4 * k, rim = 1 * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Fill(InRound(0, 0, s, s, r), Grey(0.5f));  // the lip under the face, and its outline
  if (pressed) {
    // Pushed in: the face sits low, lit from below, a shadow along its top.
    c.Shade(InRound(rim, rim, s - rim, s - lip, r - rim), LitFrom(s, 0, 0.7f));
    c.Fill([=](float x, float y) {
      return y > s - lip - 3 * k && RoundRectDistance(x, y, rim, rim, s - rim, s - lip, r - rim) <= 0;
    }, Grey(0, 0.25f));
  } else {
    c.Shade(InRound(rim, lip, s - rim, s - rim, r - rim), LitFrom(lip, s, 0.76f));
    // A gloss along the top of the face, inside the top border: the middle
    // stays an even ramp (the renderer draws such a middle without a texture).
    c.Fill([=](float x, float y) {
      return y > s - 20 * k && RoundRectDistance(x, y, rim + k, lip, s - rim - k, s - rim - k, r - rim - k) <= 0;
    }, Grey(1, 0.22f));
  }
  return c;
}

// Black fading out over `fade` pixels round a flat middle; drawn outset by
// that much under a piece, a little lower, it reads as the piece floating.
Canvas Shadow(float k) {
  const float s = 64 * k, fade = 14 * k, r = 10 * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Shade([](float, float) { return true; }, [=](float x, float y) {
    float d = RoundRectDistance(x, y, fade, fade, s - fade, s - fade, r);
    float t = std::clamp(1 - d / fade, 0.0f, 1.0f);
    return Rgba{0, 0, 0, 0.5f * t * t};
  });
  return c;
}

// A ring (white, so the renderer paints it) edged in dark on both sides so it
// reads on light and dark panels alike.
Canvas FocusRing(float k) {
  const float s = 64 * k, r = 20 * k, edge = 2 * k, ring = 5 * k, out = 1 * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  auto band = [=](float from, float to) {
    return [=](float x, float y) {
      float d = RoundRectDistance(x, y, out, out, s - out, s - out, r);
      return d <= -from && d > -to;
    };
  };
  c.Fill(band(0, edge), Rgba{0.02f, 0.02f, 0.05f, 0.85f});
  c.Fill(band(edge, edge + ring), Grey(1));
  c.Fill(band(edge + ring, edge + ring + edge), Rgba{0.02f, 0.02f, 0.05f, 0.85f});
  return c;
}

// A text field: sunk into the panel, a shadow under its top edge.
Canvas Field(float k) {
  const float s = 64 * k, r = 10 * k, rim = 2 * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Fill(InRound(0, 0, s, s, r), Grey(0.55f));
  c.Fill(InRound(rim, rim, s - rim, s - rim, r - rim), Grey(1));
  c.Shade([=](float x, float y) { return y > s - rim - 8 * k && RoundRectDistance(x, y, rim, rim, s - rim, s - rim, r - rim) <= 0; },
          [=](float, float y) { return Rgba{0, 0, 0, 0.22f * std::clamp((y - (s - rim - 8 * k)) / (8 * k), 0.0f, 1.0f)}; });
  return c;
}

// A pill: the track and the fill of bars and sliders.
Canvas Bar(float k) {
  const float s = 32 * k, r = 15.5f * k;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.Shade(InRound(0, 0, s, s, r), LitFrom(0, s, 0.72f));
  c.Fill([=](float x, float y) { return y > s * 0.55f && RoundRectDistance(x, y, 2 * k, 2 * k, s - 2 * k, s - 2 * k, r - 2 * k) <= 0; },
         Grey(1, 0.25f));
  return c;
}

// The speedometer's face (200 pixels at 1x): a dark disc in a bright rim,
// ticks every 20 degrees from the lower left over the top to the lower right
// (where the HUD's needle sweeps), the last two in red.
Canvas SpeedDial(float k) {
  const float s = 200 * k, c = s / 2, kPi = 3.14159265f;
  Canvas d(static_cast<int>(s), static_cast<int>(s));
  d.Circle(c, c, c - 1 * k, Grey(0.82f));
  d.Shade([=](float x, float y) { return std::hypot(x - c, y - c) <= c - 7 * k; },
          [=](float x, float y) { return Mix(Rgba{0.16f, 0.19f, 0.27f, 1}, Rgba{0.04f, 0.05f, 0.08f, 1}, std::hypot(x - c, y - c) / c); });
  for (int i = 0; i <= 12; ++i) {
    float deg = 200 - 20.0f * static_cast<float>(i), a = deg * kPi / 180;
    bool major = i % 2 == 0;
    float r0 = c - (major ? 30 : 22) * k, r1 = c - 12 * k;
    d.Line(c + r0 * std::cos(a), c + r0 * std::sin(a), c + r1 * std::cos(a), c + r1 * std::sin(a), (major ? 2.6f : 1.6f) * k,
           i >= 11 ? Hex(0xFF4D3D) : Grey(0.92f));
  }
  // The red arc along the top speeds.
  d.Fill([=](float x, float y) {
    float r = std::hypot(x - c, y - c), deg = std::atan2(y - c, x - c) * 180 / kPi;
    return r >= c - 14 * k && r <= c - 10 * k && deg <= -0.0f && deg >= -40;
  }, Hex(0xFF4D3D));
  return d;
}

}  // namespace

std::vector<NamedSprite> SkinSprites() {
  std::vector<NamedSprite> out;
  for (int k : {1, 2}) {
    const std::string suffix = k == 1 ? "" : "_2x";
    const float f = static_cast<float>(k);
    out.push_back({"SkinPanel" + suffix, Panel(f), 20 * k});
    out.push_back({"SkinButton" + suffix, Button(f, false), 22 * k});
    out.push_back({"SkinButtonPressed" + suffix, Button(f, true), 22 * k});
    out.push_back({"SkinShadow" + suffix, Shadow(f), 26 * k});
    out.push_back({"SkinFocusRing" + suffix, FocusRing(f), 26 * k});
    out.push_back({"SkinField" + suffix, Field(f), 16 * k});
    out.push_back({"SkinBar" + suffix, Bar(f), 15 * k});
    out.push_back({"SpeedDial" + suffix, SpeedDial(f), 0});
  }
  return out;
}

}  // namespace sprites
