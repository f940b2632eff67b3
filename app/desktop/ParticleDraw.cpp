#include "app/desktop/ParticleDraw.h"

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace kick::desktop {

void DrawParticles(SpriteBatch& sprites, const Camera& camera, const Matrix4x4& viewProj) {
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  sprites.Begin(viewProj, SpriteBatch::Mode::Disc);
  for (ParticleSystem* ps : ParticleSystem::All()) {
    if (!ps->isActiveAndEnabled() || !camera.RendersLayer(ps->gameObject().layer())) continue;
    const Transform& t = ps->transform();
    for (const Particle& p : ps->particles()) {
      Vector3 c = ps->localSpace ? t.position() + t.rotation() * p.position : p.position;
      Vector3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
      const Vector3 q[4] = {c - rx - uy, c - rx + uy, c + rx + uy, c + rx - uy};
      const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      sprites.Quad(q, uv, p.color);
    }
  }
  sprites.End();
}

}  // namespace kick::desktop
