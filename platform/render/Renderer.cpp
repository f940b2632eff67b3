#include "platform/render/Renderer.h"

#include "platform/GameObject.h"
#include "platform/render/Culling.h"
#include "platform/render/RenderSystem.h"

namespace kick {

namespace {
// Creation order, with a null left by each renderer gone since the last
// read: a destroyed renderer blanks its own slot, and the next All() sweeps
// the list once, so leaving a scene of many renderers stays linear.
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
size_t holes = 0;
uint64_t changes = 0;
}  // namespace

Renderer::Renderer() {
  isRenderer_ = true;
  auto& r = Registry();
  slot_ = r.size();
  r.push_back(this);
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
  if (slot_ < r.size() && r[slot_] == this) {
    r[slot_] = nullptr;
    ++holes;
  }
  ++changes;
}

bool Renderer::ShouldDraw() const {
  return enabled_ && !IsDestroying() && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}

const std::vector<Renderer*>& Renderer::All() {
  auto& r = Registry();
  if (holes > 0) {
    holes = 0;
    size_t w = 0;
    for (Renderer* x : r)
      if (x) {
        x->slot_ = w;
        r[w++] = x;
      }
    r.resize(w);
  }
  return r;
}

uint64_t Renderer::AllChanges() { return changes; }

bool Renderer::isVisible() const { return unheard_ && !asked_ ? RenderSystem::FirstAsk(*this) : visible_; }

}  // namespace kick
