#include "app/desktop/AdRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/GlApi.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Services.h"

namespace kick::desktop {

namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

float Scale(int width, int height) { return std::min(static_cast<float>(width) / 1920.0f, static_cast<float>(height) / 1080.0f) * 2.0f; }

Box CloseButton(int width, int height) {
  float s = 56 * Scale(width, height) * 0.5f;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  return {w - s * 1.6f, h - s * 1.6f, w - s * 0.4f, h - s * 0.4f};
}

// Banner positions in the mediation SDK's order: top left, top centre, top
// right, centred, centre left, centre right, bottom left, bottom centre, bottom right.
Box StripBox(const AdScreenState::Strip& strip, int width, int height) {
  float k = Scale(width, height);
  float w = (strip.format == AdFormat::Mrec ? 300.0f : 320.0f) * k, h = (strip.format == AdFormat::Mrec ? 250.0f : 50.0f) * k;
  float sw = static_cast<float>(width), sh = static_cast<float>(height);
  int p = std::clamp(strip.position, 0, 8);
  static const int col[9] = {0, 1, 2, 1, 0, 2, 0, 1, 2};
  static const int row[9] = {2, 2, 2, 1, 1, 1, 0, 0, 0};  // 0 bottom, 2 top
  float x = col[p] == 0 ? 0 : col[p] == 1 ? (sw - w) * 0.5f : sw - w;
  float y = row[p] == 0 ? 0 : row[p] == 1 ? (sh - h) * 0.5f : sh - h;
  return {x, y, x + w, y + h};
}

void Centered(SpriteBatch& s, const std::string& text, float size, float cx, float cy, Color c) {
  float w = s.font().Measure(text, size);
  s.Text(text, size, cx - w * 0.5f, cy - size * 0.35f, c);
}

}  // namespace

bool AdRenderer::FullScreenShowing() const { return Services::Screen().fullScreen.showing; }

void AdRenderer::Draw(int width, int height) {
  AdScreenState state = Services::Screen();
  if (!state.fullScreen.showing && state.strips.empty()) return;
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  sprites_->Begin(Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
  const float k = Scale(width, height);
  for (auto& strip : state.strips) {
    Box b = StripBox(strip, width, height);
    sprites_->SolidRect(b.x0, b.y0, b.x1, b.y1, Color{0.95f, 0.95f, 0.85f, 1});
    sprites_->SolidRect(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2, Color{0.2f, 0.45f, 0.3f, 1});
    std::string label = std::string(strip.format == AdFormat::Mrec ? "MREC" : "Banner") + " ad (" + strip.network + ")";
    Centered(*sprites_, label, 14 * k, (b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f, Color::White());
  }
  if (state.fullScreen.showing) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    sprites_->SolidRect(0, 0, w, h, Color{0.08f, 0.09f, 0.13f, 0.97f});
    std::string what = state.fullScreen.format == AdFormat::Rewarded ? "Rewarded video"
                       : state.fullScreen.format == AdFormat::AppOpen ? "App-open ad"
                                                                      : "Interstitial ad";
    Centered(*sprites_, what, 36 * k, w * 0.5f, h * 0.6f, Color::White());
    Centered(*sprites_, state.fullScreen.network + " network, unit " + state.fullScreen.unitId, 16 * k, w * 0.5f, h * 0.5f,
             Color{0.7f, 0.7f, 0.75f, 1});
    std::string left = "Closes in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, state.fullScreen.secondsLeft)))) + " s";
    Centered(*sprites_, left, 18 * k, w * 0.5f, h * 0.38f, Color{0.9f, 0.8f, 0.3f, 1});
    Box c = CloseButton(width, height);
    sprites_->SolidRect(c.x0, c.y0, c.x1, c.y1, Color{0.85f, 0.85f, 0.85f, 1});
    Centered(*sprites_, "X", (c.y1 - c.y0) * 0.7f, (c.x0 + c.x1) * 0.5f, (c.y0 + c.y1) * 0.5f, Color::Black());
  }
  sprites_->End();
  gl.Disable(GL_BLEND);
}

bool AdRenderer::Press(Vector2 p, int width, int height) {
  AdScreenState state = Services::Screen();
  if (state.fullScreen.showing) {
    if (CloseButton(width, height).Contains(p))
      Services::CloseFullScreenAd();
    else
      Services::ClickFullScreenAd();
    return true;
  }
  for (auto& strip : state.strips)
    if (StripBox(strip, width, height).Contains(p)) return true;  // a tap on a banner stays with the banner
  return false;
}

}  // namespace kick::desktop
