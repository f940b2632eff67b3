// ImageGeometry: where the pieces of a sprite go inside an image's box, as
// plain functions of rectangles so a front end only maps them to the screen.
// Rectangles are in the box's own units (canvas units at rest); texture
// coordinates are fractions of the sprite, v up.
#pragma once

#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/Sprites.h"

namespace kick {

struct SpriteQuad {
  Rect rect;
  Rect uv;
};

// The largest rectangle of the sprite's shape that fits in the box, centred.
// A sprite with no size leaves the box as it is.
Rect PreserveAspectRect(Rect box, float spriteWidth, float spriteHeight);

// Nine pieces: the corners keep their size, the edges stretch along one axis
// and the centre along both. `unitsPerPixel` turns the border's pixels into
// box units. When the box is smaller than two borders, both borders shrink
// in proportion so they meet. Pieces with no area are left out, and so is
// the centre when `fillCenter` is false.
std::vector<SpriteQuad> SlicedQuads(Rect box, float spriteWidth, float spriteHeight, SpriteBorder border,
                                    float unitsPerPixel = 1, bool fillCenter = true);

}  // namespace kick
