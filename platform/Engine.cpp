#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unordered_set>

#if __has_include("platform/Input.h")
#include "platform/Input.h"
#define KICK_HAS_INPUT 1
#endif
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace kick {

namespace {
Engine* running = nullptr;
uint64_t nextInstanceId = 1;

// A behaviour that throws is reported and the frame goes on with the others,
// as one faulty component must not stop the game (and its saves).
template <class F>
void Guarded(const Behaviour& b, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + b.TypeName() + " on '" + b.name() + "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + b.TypeName() + " on '" + b.name() + "' failed");
  }
}
}  // namespace

// --- Object ---------------------------------------------------------------

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

// --- Engine ---------------------------------------------------------------

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  if (running) {
    std::fprintf(stderr, "kickstand: a second engine was created while one is running\n");
    std::abort();
  }
  running = this;
  Clock::Get().Reset();
}

Engine::~Engine() {
  // Every object is destroyed as at the end of a frame, OnDisable and
  // OnDestroy included, so single live instances unregister themselves and
  // nothing outlives the engine pointing into it.
  destroyQueue_.clear();
  timedDestroys_.clear();
  for (int guard = 0; guard < 8 && !objects_.empty(); ++guard) {
    std::vector<Handle<GameObject>> roots;
    for (auto& o : objects_)
      if (!o->transform_.parent_) roots.push_back(Handle<GameObject>(o.get()));
    for (auto& h : roots)
      if (h) DestroyNow(*h);
  }
  routines_.Clear();
  behaviours_.clear();
  objects_.clear();
  // Owned systems go last: component destructors may still reach them.
  while (!ownedSystems_.empty()) {
    RemoveSystem(ownedSystems_.back().get());
    ownedSystems_.pop_back();
  }
  scenes_.reset();
  running = nullptr;
}

Engine& Engine::Get() {
  if (!running) {
    std::fprintf(stderr, "kickstand: no engine is running (create a kick::Engine first)\n");
    std::abort();
  }
  return *running;
}

Engine* Engine::TryGet() { return running; }

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// --- the frame ------------------------------------------------------------

void Engine::Step(float unscaledDeltaTime) {
  auto& clock = Clock::Get();
  float unscaled = std::max(0.0f, unscaledDeltaTime);
  clock.frameCount += 1;
  clock.unscaledDeltaTime = unscaled;
  clock.unscaledTime += unscaled;
  clock.deltaTime = std::min(unscaled, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;

#ifdef KICK_HAS_INPUT
  Input::BeginFrame(unscaled);
#endif
  for (auto* s : systems_) s->BeforeFrame();
  JobQueue::Drain();
  scenes_->BeforeFrame();

  StartPending();
  RunFixedSteps();
  StartPending();
  ForEachLive(&Behaviour::Update);
  routines_.ResumeFrame();
  routines_.RunDueInvokes();
  ForEachLive(&Behaviour::LateUpdate);
  for (auto* s : systems_) s->AfterLateUpdate();
  for (auto* s : systems_) s->Render();
  routines_.ResumeEndOfFrame();
  FlushDestroyed();
  scenes_->AfterFrame();
}

void Engine::StepFrames(int frames, float fps) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(1.0f / fps);
}

void Engine::StepSeconds(float seconds, float fps) {
  int frames = static_cast<int>(seconds * fps + 0.5f);
  StepFrames(frames, fps);
}

void Engine::RunFixedSteps() {
  auto& clock = Clock::Get();
  clock.fixedAccumulator += clock.deltaTime;
  // The time of a frame is the end of its span, so fixed steps catch up to it.
  while (clock.fixedAccumulator >= clock.fixedDeltaTime - 1e-7) {
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    for (auto* s : systems_) s->BeforeFixedUpdate();
    ForEachLive(&Behaviour::FixedUpdate);
    for (auto* s : systems_) s->FixedStep(clock.fixedDeltaTime);
    routines_.ResumeFixedStep();
    clock.inFixedStep = false;
  }
  float alpha = static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime);
  alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  for (auto* s : systems_) s->AfterFixedSteps(alpha);
}

void Engine::StartPending() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->started_ && !b->IsDestroying() && b->isActiveAndEnabled()) {
      b->started_ = true;
      Guarded(*b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::ForEachLive(void (Behaviour::*call)()) {
  size_t n = behaviours_.size();
  size_t i = 0;
  // The try sits outside the loop so the common path costs nothing; after a
  // throw the loop resumes with the next behaviour.
  while (i < n) {
    try {
      for (; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy_) (b->*call)();
      }
    } catch (...) {
      Behaviour* b = behaviours_[i];
      Guarded(*b, "An update", [] { throw; });
      ++i;
    }
  }
}

// --- creation and lifecycle ----------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* g = owned.get();
  g->transform_.gameObject_ = g;
  g->scene_ = scenes_->CreationSceneHandle();
  objects_.push_back(std::move(owned));
  if (parent) g->transform_.SetParent(parent, false);
  return g;
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (Behaviour* b : pending)
    if (!b->awoken_ && !b->IsDestroying() && b->gameObject_->activeInHierarchy_) ActivateBehaviour(*b);
}

void Engine::OnAttached(Component& c) {
  ++attachedComponents_;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) {
    c.OnActiveChanged(c.gameObject_->activeInHierarchy_);
    return;
  }
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(b);
    return;
  }
  if (!c.gameObject_->activeInHierarchy_) return;  // wakes when its object activates
  ActivateBehaviour(*b);
}

void Engine::ActivateBehaviour(Behaviour& b) {
  if (!b.awoken_) {
    if (buildDepth_ > 0) return;  // the build's end wakes it
    b.awoken_ = true;
    behaviours_.push_back(&b);
    b.Awake();
  }
  if (b.enabled_ && !b.onEnableCalled_ && b.gameObject_->activeInHierarchy_) {
    b.onEnableCalled_ = true;
    b.OnEnable();
  }
}

void Engine::DeactivateBehaviour(Behaviour& b) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    b.OnDisable();
  }
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
  // Index loop: a callback may add components.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->IsDestroying()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (nowActive) {
        ActivateBehaviour(*b);
      } else {
        DeactivateBehaviour(*b);
        routines_.StopAll(b);
      }
    } else {
      c->OnActiveChanged(nowActive);
    }
  }
}

void Engine::OnEnabledChanged(Behaviour& b) {
  if (!b.awoken_ || !b.gameObject_->activeInHierarchy_) return;
  if (b.enabled_)
    ActivateBehaviour(b);
  else
    DeactivateBehaviour(b);
}

void Engine::SendApplicationPause(bool paused) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto* b = behaviours_[i]; b && b->gameObject_->activeInHierarchy_) b->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto* b = behaviours_[i]; b && b->gameObject_->activeInHierarchy_) b->OnApplicationFocus(focused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto* b = behaviours_[i]) b->OnApplicationQuit();
}

// --- destruction ------------------------------------------------------------

void Engine::Destroy(Object* object, float delay) {
  if (!object || object->destroying_) return;
  if (delay > 0) {
    timedDestroys_.push_back({Handle<Object>(object), Clock::Get().time + delay});
    return;
  }
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying the transform component is not allowed; destroy the game object instead");
    return;
  }
  object->destroying_ = true;
  destroyQueue_.push_back(Handle<Object>(object));
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    DestroyNow(*g);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
}

void Engine::CollectHierarchy(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (auto* child : object.transform_.children_) CollectHierarchy(child->gameObject(), out);
}

void Engine::DestroyNow(GameObject& root) {
  std::vector<GameObject*> doomed;
  CollectHierarchy(root, doomed);
  for (auto* g : doomed) g->destroying_ = true;
  for (auto* g : doomed)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
        DeactivateBehaviour(*b);
        routines_.StopAll(b);
        routines_.CancelInvoke(b, nullptr);
      }
  for (auto* g : doomed)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->awoken_) b->OnDestroy();
    }
  for (auto* g : doomed)
    for (auto& c : g->components_)
      for (auto* s : systems_) s->OnComponentDestroyed(*c);
  if (root.transform_.parent_) root.transform_.parent_->RemoveChild(&root.transform_);
  root.transform_.parent_ = nullptr;

  std::unordered_set<const void*> gone;
  for (auto* g : doomed) {
    gone.insert(g);
    for (auto& c : g->components_) gone.insert(c.get());
    g->transform_.children_.clear();
  }
  for (auto& b : behaviours_)
    if (b && gone.count(b)) b = nullptr;
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), [&](Behaviour* b) { return gone.count(b) > 0; }),
                      pendingAwake_.end());
  // Objects are deleted in one pass over the list.
  std::vector<std::unique_ptr<GameObject>> dead;
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [&](auto& o) { return !gone.count(o.get()); });
  for (auto it = keep; it != objects_.end(); ++it) dead.push_back(std::move(*it));
  objects_.erase(keep, objects_.end());
  dead.clear();
}

void Engine::DestroyComponentNow(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;
  GameObject* g = c.gameObject_;
  c.destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    DeactivateBehaviour(*b);
    routines_.StopAll(b);
    routines_.CancelInvoke(b, nullptr);
    if (b->awoken_) b->OnDestroy();
    for (auto& x : behaviours_)
      if (x == b) x = nullptr;
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), b), pendingAwake_.end());
  }
  for (auto* s : systems_) s->OnComponentDestroyed(c);
  auto& list = g->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
}

void Engine::FlushDestroyed() {
  const double now = Clock::Get().time;
  for (size_t i = 0; i < timedDestroys_.size();) {
    auto& t = timedDestroys_[i];
    if (!t.target) {
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    } else if (now + 1e-9 >= t.at) {
      Object* o = t.target.get();
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
      Destroy(o, 0);
    } else {
      ++i;
    }
  }
  // Destruction callbacks may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> handles = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : handles) {
      Object* o = h.get();
      if (!o) continue;  // already gone with a parent
      if (auto* g = dynamic_cast<GameObject*>(o))
        DestroyNow(*g);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
    }
  }
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void Engine::DestroySceneObjects(int sceneHandle) {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->scene_ == sceneHandle && !o->transform_.parent_) roots.push_back(o.get());
  std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
  for (auto& h : handles)
    if (h) DestroyNow(*h);
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  for (auto* s : systems_) s->OnSceneObjectsCleared();
}

// --- shorthands -------------------------------------------------------------

void Destroy(Object* object, float delay) {
  if (auto* e = Engine::TryGet()) e->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (auto* e = Engine::TryGet()) e->DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (auto* e = Engine::TryGet(); e && object) e->Scenes().MoveToDontDestroyOnLoad(*object);
}

}  // namespace kick
