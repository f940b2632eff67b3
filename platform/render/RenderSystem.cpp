#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GUI.h"
#include "platform/render/Renderer.h"

namespace kick {

namespace {
std::unique_ptr<RenderSystem>& Instance() {
  static std::unique_ptr<RenderSystem> instance;
  return instance;
}
}  // namespace

RenderSystem* RenderSystem::Ensure() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  auto& instance = Instance();
  // A new engine starts with no systems, even if it reuses the old one's
  // address, so membership is the test of "registered with this engine".
  if (instance) {
    const auto& systems = engine->Systems();
    if (std::find(systems.begin(), systems.end(), instance.get()) != systems.end()) return instance.get();
  }
  instance = std::make_unique<RenderSystem>();
  engine->AddSystem(instance.get());
  return instance.get();
}

void RenderSystem::BeforeFrame() { GUI::Clear(); }

void RenderSystem::AfterLateUpdate() { UpdateVisibility(); }

void RenderSystem::UpdateVisibility() {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::vector<Matrix4x4> views;
  for (Camera* c : cameras) views.push_back(c->viewProjectionMatrix());
  std::vector<std::pair<Handle<Renderer>, bool>> changes;
  for (Renderer* r : Renderer::All()) {
    bool seen = false;
    if (r->ShouldDraw()) {
      Bounds b = r->bounds();
      int layer = r->gameObject().layer();
      for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]->RendersLayer(layer) && Camera::BoundsInView(views[i], b)) {
          seen = true;
          break;
        }
    }
    if (seen != r->visible_) {
      r->visible_ = seen;
      changes.emplace_back(r, seen);
    }
  }
  // Callbacks run after the pass: they may create or destroy renderers.
  for (auto& [handle, seen] : changes) {
    Renderer* r = handle.get();
    if (!r) continue;
    std::vector<Handle<Behaviour>> listeners;
    for (auto* b : r->gameObject().GetComponents<Behaviour>()) listeners.emplace_back(b);
    for (auto& h : listeners) {
      if (!h) continue;
      if (seen)
        h->OnBecameVisible();
      else
        h->OnBecameInvisible();
    }
  }
}

}  // namespace kick
