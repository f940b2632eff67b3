// RectTransform: where a UI object sits inside its parent's rectangle, so a
// layout holds on any window shape. Two anchor points (fractions of the
// parent's rectangle: (0, 0) its bottom-left, (1, 1) its top-right) say what
// the object is tied to; the offsets say how far from them its edges are.
//
// - Equal anchors pin a fixed-size rectangle to a point of the parent (a
//   corner, an edge's middle, the centre): `anchoredPosition` is the offset
//   from that point to the object's pivot, `sizeDelta` its size.
// - Different anchors stretch it with the parent: `offsetMin` is the
//   distance of its bottom-left corner from the anchors' bottom-left,
//   `offsetMax` that of its top-right corner from theirs (negative = inside).
//
// The parent's rectangle is that of the nearest parent with a RectTransform
// or a UI element; the canvas itself stands for the whole screen in canvas
// units. Banners have their margins (OverlayLayout::SafeArea): in the canvas,
// and in whatever stretches over all of something window-wide, a piece is
// laid out inside the safe area, except one that itself stretches over the
// whole of its parent (a background, a dimmer), which reaches the window's
// edges. A UI element on an object with a RectTransform takes its rectangle
// from here (its own `rect` field is ignored); elements without one keep
// their `rect` in canvas units as before. The object's transform still moves,
// scales and turns the result about the pivot (tweens, mirrored buttons).
//
//   Place(*button, Anchors::BottomRight, {-40, 40}, {200, 200});  // 40 in from the corner
//   Stretch(*background, Anchors::Stretch);              // the whole parent
//   Stretch(*bar, Anchors::TopStretch, {20, -120}, {-20, -20});  // a 100 high strip at the top
#pragma once

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace kick {

class GameObject;

// An anchor preset: the two anchors and the pivot that goes with them.
struct Anchor {
  Vector2 min, max, pivot;
};

namespace Anchors {
constexpr Anchor BottomLeft{{0, 0}, {0, 0}, {0, 0}};
constexpr Anchor Bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
constexpr Anchor BottomRight{{1, 0}, {1, 0}, {1, 0}};
constexpr Anchor Left{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Anchor Center{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor Right{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
constexpr Anchor TopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchor Top{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Anchor TopRight{{1, 1}, {1, 1}, {1, 1}};
// Stretched along one edge, the whole width or height.
constexpr Anchor BottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
constexpr Anchor TopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
constexpr Anchor LeftStretch{{0, 0}, {0, 1}, {0, 0.5f}};
constexpr Anchor RightStretch{{1, 0}, {1, 1}, {1, 0.5f}};
constexpr Anchor Stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
}  // namespace Anchors

// The layout values as plain data (what a RectTransform holds), with the
// arithmetic that turns a parent rectangle into the object's.
struct RectLayout {
  // Declared so that a brace list of four numbers always means a Rect.
  RectLayout() = default;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  Vector2 offsetMin() const;
  void offsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void offsetMax(Vector2 value);

  // The rectangle inside `parent` (same units as the parent).
  Rect Resolve(const Rect& parent) const;

  // A fixed `size` at `anchor`, its pivot `position` away from the anchor point.
  static RectLayout At(const Anchor& anchor, Vector2 position, Vector2 size);
  // Spread between the anchors, corners `offsetMin` / `offsetMax` from them.
  static RectLayout Spread(const Anchor& anchor, Vector2 offsetMin = {}, Vector2 offsetMax = {});
};

class RectTransform : public Component, public RectLayout {
 public:
  void Set(const RectLayout& layout) { static_cast<RectLayout&>(*this) = layout; }

  // The rectangle this object is laid out in, in canvas units, at rest
  // (before any transform between here and the canvas moves it): the
  // parent's, less the banners' margins where they apply.
  Rect ParentRect() const;
  // This object's rectangle in canvas units, at rest.
  Rect RestRect() const;
  // The pivot at rest, in canvas units: the point the transform turns and scales about.
  Vector2 RestPivot() const;

  std::string Describe() const override;
};

// Shorthands for the two ways of placing (RectLayout::At / Spread).
inline RectLayout At(const Anchor& anchor, Vector2 position, Vector2 size) { return RectLayout::At(anchor, position, size); }
inline RectLayout Spread(const Anchor& anchor = Anchors::Stretch, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
  return RectLayout::Spread(anchor, offsetMin, offsetMax);
}

// Adds (or reuses) the object's RectTransform with the given layout.
RectTransform* Place(GameObject& object, const Anchor& anchor, Vector2 position, Vector2 size);
RectTransform* Stretch(GameObject& object, const Anchor& anchor = Anchors::Stretch, Vector2 offsetMin = {},
                       Vector2 offsetMax = {});
RectTransform* SetLayout(GameObject& object, const RectLayout& layout);

}  // namespace kick
