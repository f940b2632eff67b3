/*
 * Blends one window-sized rectangle of the tint colour over what is already drawn, weighted by the
 * colour's alpha, and returns at once while no tint is active. Blending is off on return; depth
 * testing isn't turned back on here.
 */
#include "app/desktop/ScreenTintRenderer.h"

#include "app/desktop/GlApi.h"
#include "app/desktop/SpriteBatch.h"
#include "platform/render/ScreenTint.h"

namespace kick::desktop {

void DrawScreenTint(SpriteBatch& sprites, int width, int height) {
  if (!ScreenTint::active()) return;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  gl.Viewport(0, 0, width, height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  sprites.Begin(Matrix4x4::Ortho(0, w, 0, h, -1, 1));
  sprites.SolidRect(0, 0, w, h, ScreenTint::color);
  sprites.End();
  gl.Disable(GL_BLEND);
}

}  // namespace kick::desktop
