// Canvas: the root of a tree of UI elements drawn over the screen, and its
// scaler: the reference resolution (1920x1080) the content is laid out in is
// scaled to the screen "with screen size".
//
// - MatchWidthOrHeight (the default): the scale factor is the log-average of
//   the width and height ratios, weighted by `matchWidthOrHeight` (0 the
//   width only, 1 the height only, 0.5 both half each), so a 1280x720 window
//   shows the same layout at 2/3 and a wider screen stretches neither axis alone.
// - Expand: the smaller ratio, so the canvas is never smaller than the
//   reference in either direction: a layout made for 1920x1080 and anchored
//   to its edges fits any window shape (what the game's screens use).
// - Shrink: the larger ratio; the canvas is never larger than the reference.
//
// The scale is worked out on the UI's safe area (the screen less the
// banners' margins, OverlayLayout::SafeArea), so the reference fits beside
// the banners; the canvas itself still spans the whole screen.
//
// Canvas units have their origin at the bottom-left of the screen. Canvases
// draw in order of sortingOrder (higher on top), then in creation order; a
// canvas inside another one sorts with its parent unless overrideSorting.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/ui/Rect.h"

namespace kick {

class UiElement;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Behaviour {
 public:
  // Every canvas registers itself with the running engine's UI module, so
  // the draw list walks the UI alone, never the whole scene.
  Canvas();
  ~Canvas() override;

  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 = follow the width only, 1 = the height only, 0.5 = both half each.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The same rule for any screen size (the ad cards use it without a canvas).
  static float ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
  // The screen's size in canvas units (the reference resolution when the
  // screen has the reference's shape).
  Vector2 size() const;
  Vector2 ScreenToCanvas(Vector2 screenPixels) const;
  Vector2 CanvasToScreen(Vector2 canvasUnits) const;
  Rect CanvasToScreen(Rect canvasRect) const;
  Rect ScreenToCanvas(Rect screenRect) const;

  // The canvas whose sorting this one follows (itself for a root or an override).
  const Canvas& SortingCanvas() const;
  Canvas* rootCanvas() const;

  // Every visible UI element of the loaded scenes, bottom first: the order a
  // front end draws them in and the reverse of the order taps find them.
  // Visible = active, enabled, under an active and enabled canvas.
  static std::vector<UiElement*> DrawList();

  std::string Describe() const override;
};

}  // namespace kick
