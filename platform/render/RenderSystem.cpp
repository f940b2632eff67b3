#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GUI.h"
#include "platform/render/Renderer.h"
#include "platform/render/ViewSmoothing.h"

namespace kick {

RenderSystem* RenderSystem::Ensure() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetOrAddSystem<RenderSystem>() : nullptr;
}

RenderSystem::RenderSystem() { ViewSmoothing::Reset(); }

void RenderSystem::BeforeFrame() { GUI::Clear(); }

void RenderSystem::AfterFixedSteps(float alpha) { ViewSmoothing::AfterFixedSteps(alpha); }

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
