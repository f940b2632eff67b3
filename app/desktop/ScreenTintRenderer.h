// ScreenTintRenderer: lays the render model's ScreenTint over the whole
// window, between the scene and the UI.
#pragma once

namespace kick::desktop {

class SpriteBatch;

void DrawScreenTint(SpriteBatch& sprites, int width, int height);

}  // namespace kick::desktop
