#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/render/Culling.h"
#include "platform/render/RenderSystem.h"

namespace kick {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
uint64_t changes = 0;
}  // namespace

Renderer::Renderer() {
  Registry().push_back(this);
  ++changes;
  Culling::Add(*this);
  RenderSystem::Ensure();
}

void Renderer::OnActiveChanged(bool) {
  if (attached_) return;
  attached_ = true;
  Culling::Changed(*this);
}

void Renderer::cullDistance(float metres) {
  cullDistance_ = metres > 0 ? metres : 0;
  Culling::Changed(*this);
}

void Renderer::BoundsChanged() { Culling::Changed(*this); }

Renderer::~Renderer() {
  Culling::Remove(*this);
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  ++changes;
}

bool Renderer::ShouldDraw() const {
  return enabled_ && !IsDestroying() && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

uint64_t Renderer::AllChanges() { return changes; }

bool Renderer::isVisible() const { return unheard_ ? RenderSystem::SeenByACamera(*this) : visible_; }

}  // namespace kick
