#include "platform/ui/OverlayLayout.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace kick::OverlayLayout {

namespace {

const Vector2 kReference{1920, 1080};
constexpr float kGap = 4;  // pixels between a banner and what it makes way for

float Scale(Vector2 screen) { return Canvas::ScaleFactorFor(screen, kReference, ScreenMatchMode::Expand, 0); }

// A layout in reference units, resolved on the whole screen, in pixels.
Rect OnScreen(const RectLayout& layout, Vector2 screen) {
  float s = Scale(screen);
  Rect r = layout.Resolve({0, 0, screen.x / s, screen.y / s});
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// The mediation SDK's position codes: top left, top centre, top right,
// centred, centre left, centre right, bottom left, bottom centre, bottom right.
const Anchor& PositionAnchor(int position) {
  static const Anchor anchors[9] = {Anchors::TopLeft, Anchors::Top,        Anchors::TopRight,
                                    Anchors::Center,  Anchors::Left,       Anchors::Right,
                                    Anchors::BottomLeft, Anchors::Bottom, Anchors::BottomRight};
  return anchors[std::clamp(position, 0, 8)];
}

bool Covers(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

Rect FrameRateReadout(Vector2 screen) { return {10, screen.y - 10 - 40, 220, 40}; }

std::vector<Rect> KeepClear(Vector2 screen) { return {FrameRateReadout(screen)}; }

std::vector<Rect> Strips(const std::vector<AdScreenState::Strip>& strips, Vector2 screen,
                         const std::vector<Rect>& keepClear) {
  std::vector<Rect> placed;
  for (const auto& strip : strips) {
    bool mrec = strip.format == AdFormat::Mrec;
    Vector2 size = mrec ? Vector2{600, 500} : Vector2{640, 100};
    const Anchor& anchor = PositionAnchor(strip.position);
    Rect r = OnScreen(At(anchor, {0, 0}, size), screen);
    bool up = anchor.pivot.y == 0;  // bottom strips give way upward, the others downward
    std::vector<Rect> obstacles = keepClear;
    obstacles.insert(obstacles.end(), placed.begin(), placed.end());
    // Each move clears one obstacle for good, so this ends.
    for (size_t moves = 0; moves <= obstacles.size(); ++moves) {
      auto hit = std::find_if(obstacles.begin(), obstacles.end(), [&](const Rect& o) { return Covers(r, o); });
      if (hit == obstacles.end()) break;
      r.y = up ? hit->yMax() + kGap : hit->yMin() - kGap - r.height;
    }
    placed.push_back(r);
  }
  return placed;
}

std::vector<Rect> VisibleStrips(Vector2 screen) { return Strips(Services::Screen().strips, screen, KeepClear(screen)); }

Rect SafeAreaFor(const std::vector<AdScreenState::Strip>& strips, Vector2 screen) {
  const std::vector<Rect> placed = Strips(strips, screen, KeepClear(screen));
  float left = 0, bottom = 0, right = screen.x, top = screen.y;
  for (size_t i = 0; i < strips.size(); ++i) {
    if (strips[i].format == AdFormat::Mrec) continue;
    const Anchor& anchor = PositionAnchor(strips[i].position);
    const Rect& r = placed[i];
    if (anchor.pivot.y == 1)
      top = std::min(top, r.yMin() - kGap);
    else if (anchor.pivot.y == 0)
      bottom = std::max(bottom, r.yMax() + kGap);
    else if (anchor.pivot.x == 0)
      left = std::max(left, r.xMax() + kGap);
    else if (anchor.pivot.x == 1)
      right = std::min(right, r.xMin() - kGap);
    // A banner in the very centre has no edge to take; it is the screen's
    // own business (a loading card), like a medium rectangle.
  }
  right = std::max(right, left);
  top = std::max(top, bottom);
  return {left, bottom, right - left, top - bottom};
}

Rect SafeArea(Vector2 screen) {
  // Every element's layout asks; the ad services' picture is taken once a
  // frame (and again for another screen size or another engine).
  static const Engine* engine = nullptr;
  static int64_t frame = -1;
  static Vector2 size;
  static Rect cached;
  const Engine* running = Engine::TryGet();
  if (!running) return {0, 0, screen.x, screen.y};
  if (running != engine || frame != Time::frameCount() || size.x != screen.x || size.y != screen.y) {
    engine = running;
    frame = Time::frameCount();
    size = screen;
    cached = SafeAreaFor(Services::Screen().strips, screen);
  }
  return cached;
}

Card FullScreenCard(Vector2 screen) {
  float s = Scale(screen);
  Card c;
  c.title = OnScreen(At(Anchors::Center, {0, 110}, {1700, 110}), screen);
  c.detail = OnScreen(At(Anchors::Center, {0, 0}, {1700, 50}), screen);
  c.countdown = OnScreen(At(Anchors::Center, {0, -130}, {900, 60}), screen);
  c.close = OnScreen(At(Anchors::TopRight, {-24, -24}, {80, 80}), screen);
  c.titleSize = 72 * s;
  c.detailSize = 32 * s;
  c.countdownSize = 36 * s;
  return c;
}

}  // namespace kick::OverlayLayout
