// ParticleDraw: every particle system a camera sees, as camera-facing soft
// discs in one sprite batch, after the transparent shapes.
#pragma once

#include "app/desktop/SpriteBatch.h"
#include "platform/render/Camera.h"
#include "platform/render/Matrix4x4.h"

namespace kick::desktop {

void DrawParticles(SpriteBatch& sprites, const Camera& camera, const Matrix4x4& viewProj);

}  // namespace kick::desktop
