// UiClipping: what the RectMask2D components above an element leave of it,
// in screen pixels. The front end draws only that part and the event system
// hits only that part, so what a player sees is what a finger can touch.
#pragma once

#include <optional>

#include "platform/ui/Rect.h"

namespace kick {

class UiElement;

// The overlap of every enabled mask above the element, up to its canvas;
// none when no mask is above it. An empty overlap has zero width or height.
std::optional<Rect> ClipRectFor(const UiElement& element);

// True when a mask above the element hides the screen point.
bool ClippedOut(const UiElement& element, Vector2 screenPoint);

// True when masks hide the whole element: it is not drawn at all.
bool FullyClipped(const UiElement& element);

// The overlap of two rectangles; zero-sized (at the nearer edge) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace kick
