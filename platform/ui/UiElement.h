// UiElement: a rectangle on a canvas, the area a UI piece covers and is hit in.
//
// `rect` is set by scene content in canvas units (origin at the canvas's
// bottom-left). It is where the element sits while the transforms between
// it and its canvas are at rest; moving, scaling or turning those
// transforms moves the element from there, so tweens and drags work on the
// transform as they do on any object. Each level scales and turns about the
// centre of its own rect (an object without a UI element, about the canvas
// centre); local positions are offsets in canvas units.
//
// A RectTransform on the element's object lays it out against its parent
// instead (anchors, pivot, offsets; see RectTransform.h): then `rect` is not
// read. Without one, `anchor` keeps an element's distance to a point of the
// screen when the screen's shape differs from the canvas's reference: (1, 0)
// keeps it at its distance from the bottom-right corner, (0.5, 0.5) keeps it
// centred. Unset, an element follows the anchor of its nearest parent
// element that has one, and the bottom-left corner at the top.
#pragma once

#include <optional>

#include "platform/Behaviour.h"
#include "platform/ui/Rect.h"

namespace kick {

class Canvas;

class UiElement : public Behaviour {
 public:
  Rect rect;
  bool raycastTarget = true;
  std::optional<Vector2> anchor;
  // Banners are placed so that they never cover it (currency labels).
  bool keepClearOfBanners = false;

  // The nearest canvas on this object or a parent; null when there is none
  // (an element outside a canvas is neither drawn nor hit).
  Canvas* canvas() const;

  // Where the element sits at rest, in canvas units: its RectTransform's
  // rectangle, else `rect` moved by its anchor.
  Rect RestRect() const;
  // The point its transform scales and turns about, at rest: the
  // RectTransform's pivot, else the centre of the rest rectangle.
  Vector2 RestPivot() const;

  // Where the element is now, in canvas units: the axis-aligned bounds of
  // its four corners.
  Rect CanvasRect() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  void GetCanvasCorners(Vector2 (&corners)[4]) const;
  Rect ScreenRect() const;
  void GetScreenCorners(Vector2 (&corners)[4]) const;
  Vector2 ScreenCenter() const { return ScreenRect().center(); }
  // Degrees about the screen's normal, counter-clockwise, summed up to the canvas.
  float CanvasRotation() const;
  // Alpha of the canvas groups above it (a Graphic multiplies its own colour in).
  float GroupAlpha() const;

 protected:
  UiElement() = default;

 private:
  void CornersOn(const Canvas* canvas, Vector2 (&corners)[4]) const;
};

}  // namespace kick
