// The sprite tool's sets of pictures beyond the menu's own: the UI skin
// (SkinSprites.cpp) and the icons (IconSprites.cpp), each at 1x and 2x.
#pragma once

#include <vector>

#include "app/desktop/tools/SpriteCanvas.h"

namespace sprites {

std::vector<NamedSprite> SkinSprites();
std::vector<NamedSprite> IconSprites();

}  // namespace sprites
