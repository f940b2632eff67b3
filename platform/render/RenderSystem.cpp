#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Culling.h"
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
  asked_.clear();
  for (Renderer* r : Renderer::All()) {
    if (Heard(*r)) {
      heard_.push_back(r);
    } else {
      r->unheard_ = true;
      if (r->asked_) asked_.push_back(r);
    }
  }
  heardKnown_ = engine != nullptr;
  heardRenderers_ = Renderer::AllChanges();
  heardAttached_ = attached;
  heardDestroyed_ = destroyedComponents_;
}

namespace {

// What each enabled camera asks of the culling grid, with its planes.
struct Look {
  ViewQuery query;
  ViewPlanes planes;
};

std::vector<Look> CameraLooks() {
  std::vector<Look> looks;
  for (Camera* c : Camera::allCameras()) {
    Look l;
    l.query.viewProjection = c->viewProjectionMatrix();
    l.query.eye = c->transform().position();
    l.query.cullingMask = c->cullingMask;
    l.query.layerCullDistances = c->layerCullDistances.data();
    l.planes = ViewPlanes::Of(l.query.viewProjection);
    looks.push_back(l);
  }
  return looks;
}

bool Seen(const Renderer& r, const std::vector<Look>& looks) {
  for (const Look& l : looks)
    if (Culling::InView(r, l.query, l.planes)) return true;
  return false;
}

// Past this many listeners, asking the grid once per camera beats testing
// each of them.
constexpr size_t kHeardByQuery = 256;

}  // namespace

bool RenderSystem::FirstAsk(const Renderer& renderer) {
  // Asked for the first time: worked out now, for this renderer alone. From
  // then on each pass keeps its answer, so asking again costs nothing.
  auto& r = const_cast<Renderer&>(renderer);
  Culling::Refresh(r);
  r.visible_ = Seen(r, CameraLooks());
  r.asked_ = true;
  if (RenderSystem* system = Ensure(); system && r.unheard_) system->asked_.push_back(&r);
  return r.visible_;
}

void RenderSystem::UpdateVisibility() {
  std::vector<std::pair<Handle<Renderer>, bool>> changes;
  RefreshHeard();
  if (heard_.empty() && asked_.empty()) return;
  // Only the renderers in question have their boxes brought up to date; the
  // grid as a whole waits for someone who looks through it (a drawn view).
  const std::vector<Look> queries = CameraLooks();
  for (Renderer* r : asked_) {
    if (!queries.empty()) Culling::Refresh(*r);
    r->visible_ = !queries.empty() && Seen(*r, queries);
  }
  if (heard_.empty()) return;
  const bool byQuery = heard_.size() > kHeardByQuery && !queries.empty();
  if (byQuery) {
    ++stamp_;
    std::vector<Renderer*> seen;
    for (const Look& l : queries) {
      seen.clear();
      Culling::Query(l.query, seen);
      for (Renderer* r : seen) r->seenStamp_ = stamp_;
    }
  }
  for (Renderer* r : heard_) {
    if (!byQuery && !queries.empty()) Culling::Refresh(*r);
    bool seen = byQuery ? r->seenStamp_ == stamp_ : !queries.empty() && Seen(*r, queries);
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
