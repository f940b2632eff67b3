/*
 * Draws the simulated ads and decides whether a press belongs to one of them. Draw and Press each
 * take a fresh copy of the ad state from Services and ask OverlayLayout for the rectangles, so
 * picture and hit areas agree as long as both get the same width and height. No ad state is kept
 * between calls; the one thing held is the sprite batch, which Init has to supply before Draw
 * runs.
 */
#include "app/desktop/AdRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/GlApi.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Services.h"
#include "platform/ui/OverlayLayout.h"

namespace kick::desktop {

namespace {

Vector2 ScreenOf(int width, int height) { return {static_cast<float>(width), static_cast<float>(height)}; }

// Text 100 wide at size 20 in a box centred on (200, 50) starts at x 150 and y 43.
void Centered(SpriteBatch& s, const std::string& text, float size, const Rect& box, Color c) {
  float w = s.font().Measure(text, size);
  Vector2 centre = box.center();
  s.Text(text, size, centre.x - w * 0.5f, centre.y - size * 0.35f, c);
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
  const Vector2 screen = ScreenOf(width, height);
  // The loop reads boxes[i] for strips[i], so it relies on one rectangle per strip, in the same
  // order.
  std::vector<Rect> boxes = OverlayLayout::Strips(state.strips, screen, OverlayLayout::KeepClear(screen));
  for (size_t i = 0; i < state.strips.size(); ++i) {
    const auto& strip = state.strips[i];
    const Rect& b = boxes[i];
    sprites_->SolidRect(b.xMin(), b.yMin(), b.xMax(), b.yMax(), Color{0.95f, 0.95f, 0.85f, 1});
    sprites_->SolidRect(b.xMin() + 2, b.yMin() + 2, b.xMax() - 2, b.yMax() - 2, Color{0.2f, 0.45f, 0.3f, 1});
    std::string label = std::string(strip.format == AdFormat::Mrec ? "MREC" : "Banner") + " ad (" + strip.network + ")";
    // The tighter side sets the text size: a 320x50 box gives min(15, 20) = 15, a 300x250 one
    // min(75, 18.75) = 18.75.
    Centered(*sprites_, label, std::min(b.height * 0.3f, b.width / 16), b, Color::White());
  }
  if (state.fullScreen.showing) {
    const OverlayLayout::Card card = OverlayLayout::FullScreenCard(screen);
    sprites_->SolidRect(0, 0, screen.x, screen.y, Color{0.08f, 0.09f, 0.13f, 0.97f});
    std::string what = state.fullScreen.format == AdFormat::Rewarded ? "Rewarded video"
                       : state.fullScreen.format == AdFormat::AppOpen ? "App-open ad"
                                                                      : "Interstitial ad";
    Centered(*sprites_, what, card.titleSize, card.title, Color::White());
    Centered(*sprites_, state.fullScreen.network + " network, unit " + state.fullScreen.unitId, card.detailSize, card.detail,
             Color{0.7f, 0.7f, 0.75f, 1});
    // Rounded up, so 4.2 seconds reads 5 and 0 appears only once the time has run out; a negative
    // rest counts as 0.
    std::string left = "Closes in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0f, state.fullScreen.secondsLeft)))) + " s";
    Centered(*sprites_, left, card.countdownSize, card.countdown, Color{0.9f, 0.8f, 0.3f, 1});
    const Rect& c = card.close;
    sprites_->SolidRect(c.xMin(), c.yMin(), c.xMax(), c.yMax(), Color{0.85f, 0.85f, 0.85f, 1});
    Centered(*sprites_, "X", c.height * 0.7f, c, Color::Black());
  }
  sprites_->End();
  gl.Disable(GL_BLEND);
}

bool AdRenderer::Press(Vector2 p, int width, int height) {
  AdScreenState state = Services::Screen();
  const Vector2 screen = ScreenOf(width, height);
  // The card is tested first and answers for the whole screen, so strips beneath it are never
  // reached.
  if (state.fullScreen.showing) {
    if (OverlayLayout::FullScreenCard(screen).close.Contains(p))
      Services::CloseFullScreenAd();
    else
      Services::ClickFullScreenAd();
    return true;
  }
  for (const Rect& box : OverlayLayout::Strips(state.strips, screen, OverlayLayout::KeepClear(screen)))
    if (box.Contains(p)) return true;  // a tap on a banner stays with the banner
  return false;
}

}  // namespace kick::desktop
