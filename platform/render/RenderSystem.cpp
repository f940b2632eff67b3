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

void RenderSystem::OnComponentDestroyed(Component&) { ++destroyedComponents_; }

bool RenderSystem::Heard(Renderer& r) const {
  const auto& components = r.gameObject().Components();
  if (r.heardEpoch_ == destroyedComponents_ && r.heardComponents_ == components.size()) return r.heard_;
  r.heard_ = false;
  for (const auto& c : components)
    if (dynamic_cast<const Behaviour*>(c.get())) {
      r.heard_ = true;
      break;
    }
  r.heardComponents_ = components.size();
  r.heardEpoch_ = destroyedComponents_;
  return r.heard_;
}

void RenderSystem::RefreshHeard() {
  Engine* engine = Engine::TryGet();
  const uint64_t attached = engine ? engine->attachedComponents() : 0;
  if (heardKnown_ && heardRenderers_ == Renderer::AllChanges() && heardAttached_ == attached &&
      heardDestroyed_ == destroyedComponents_)
    return;
  heard_.clear();
  for (Renderer* r : Renderer::All()) {
    if (Heard(*r))
      heard_.push_back(r);
    else
      r->unheard_ = true;
  }
  heardKnown_ = engine != nullptr;
  heardRenderers_ = Renderer::AllChanges();
  heardAttached_ = attached;
  heardDestroyed_ = destroyedComponents_;
}

namespace {

bool Seen(const Renderer& r, const std::vector<Camera*>& cameras, const std::vector<Matrix4x4>& views) {
  if (cameras.empty() || !r.ShouldDraw()) return false;
  Bounds b = r.bounds();
  int layer = r.gameObject().layer();
  for (size_t i = 0; i < cameras.size(); ++i)
    if (cameras[i]->RendersLayer(layer) && Camera::BoundsInView(views[i], b)) return true;
  return false;
}

}  // namespace

bool RenderSystem::SeenByACamera(const Renderer& renderer) {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::vector<Matrix4x4> views;
  for (Camera* c : cameras) views.push_back(c->viewProjectionMatrix());
  return Seen(renderer, cameras, views);
}

void RenderSystem::UpdateVisibility() {
  // The cameras are looked at only once a renderer someone hears needs them.
  std::vector<Camera*> cameras;
  std::vector<Matrix4x4> views;
  bool camerasKnown = false;
  std::vector<std::pair<Handle<Renderer>, bool>> changes;
  RefreshHeard();
  for (Renderer* r : heard_) {
    if (!camerasKnown) {
      cameras = Camera::allCameras();
      for (Camera* c : cameras) views.push_back(c->viewProjectionMatrix());
      camerasKnown = true;
    }
    bool seen = Seen(*r, cameras, views);
    // Heard from now on: a listener hears the changes after it came, not
    // the state the renderer was already in.
    if (r->unheard_) {
      r->unheard_ = false;
      r->visible_ = seen;
      continue;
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
