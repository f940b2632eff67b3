// OverlayLayout: where the things drawn over the canvases sit on the screen:
// the frame-rate readout and the simulated ads (banners, medium rectangles,
// the full-screen card). The front end draws them and takes their taps from
// these same rectangles, and the runner's rectangle dump reports them.
//
// Sizes are in units of the 1920x1080 reference scaled to fit the screen
// (the canvas scaler's Expand rule). Banners sit at their position code and
// then move along their edge's normal (top ones down, bottom ones up, centred
// ones down) until they clear the frame-rate readout and the strips placed
// before them.
//
// Banners have their own margins, as a phone's notch has: while one shows,
// the UI's safe area (SafeArea) loses the band along its edge, across the
// whole width (or height, for the side ones), and the canvases lay their
// pieces out inside it (RectTransform), so no control and no text is ever
// under a banner, and nothing need move for them. Medium rectangles take no
// margin: they show in a slot their panel leaves for them.
#pragma once

#include <vector>

#include "platform/services/AdTypes.h"
#include "platform/ui/Rect.h"

namespace kick::OverlayLayout {

// Pixels the frame-rate readout keeps in the top-left corner (its text is
// 24 px, 10 px in from the corner).
Rect FrameRateReadout(Vector2 screen);

// Screen rectangles no banner may cover: the readout. (The UI keeps clear
// by the safe area; elements marked keepClearOfBanners are checked for it.)
std::vector<Rect> KeepClear(Vector2 screen);

// The screen rectangle of each strip, in the order given.
std::vector<Rect> Strips(const std::vector<AdScreenState::Strip>& strips, Vector2 screen,
                         const std::vector<Rect>& keepClear);
// The same for what the ad services show now.
std::vector<Rect> VisibleStrips(Vector2 screen);

// The part of the screen (pixels) the UI lays out in with these strips
// showing: the screen less a band (with a small gap) along the edge of each
// banner at a top, bottom or side position.
Rect SafeAreaFor(const std::vector<AdScreenState::Strip>& strips, Vector2 screen);
// The same for what the ad services show now (worked out once a frame).
Rect SafeArea(Vector2 screen);

// The full-screen card: a title, a detail line, the countdown and the close
// button, with the text sizes (pixels) that go with them.
struct Card {
  Rect title, detail, countdown, close;
  float titleSize = 0, detailSize = 0, countdownSize = 0;
};
Card FullScreenCard(Vector2 screen);

}  // namespace kick::OverlayLayout
