#include "platform/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#if __has_include("platform/Input.h")
#include "platform/Input.h"
#define KICK_HAS_INPUT 1
#endif
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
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

Behaviour* Engine::AsBehaviour(Component* c) { return c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr; }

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
    std::vector<GameObject*> live;
    for (auto& h : roots)
      if (h) live.push_back(h.get());
    DestroyHierarchies(live);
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

#ifdef KICK_HAS_INPUT
  Input::BeginFrame(unscaled);
#endif
  for (auto* s : systems_) s->BeforeFrame();
  // Scaled time is taken once the systems have run, so a hold an outside
  // service starts or ends there (a full-screen ad coming up or closing)
  // counts from this very frame.
  clock.deltaTime = clock.holds ? 0.0f : std::min(unscaled, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  JobQueue::Drain();
  Prefs::Pump();
  scenes_->BeforeFrame();

  StartPending();
  RunFixedSteps();
  StartPending();
  ForEachLive(&Behaviour::Update, Behaviour::kIdleUpdate);
  routines_.ResumeFrame();
  routines_.RunDueInvokes();
  ForEachLive(&Behaviour::LateUpdate, Behaviour::kIdleLateUpdate);
  for (auto* s : systems_) s->AfterLateUpdate();
  for (auto* s : systems_) s->Render();
  routines_.ResumeEndOfFrame();
  FlushDestroyed();
  scenes_->AfterFrame();
  // What a scene's activation destroyed (a second single live instance
  // destroying itself in Awake) goes now, before it could start.
  if (!destroyQueue_.empty()) FlushDestroyed();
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
    ForEachLive(&Behaviour::FixedUpdate, Behaviour::kIdleFixedUpdate);
    for (auto* s : systems_) s->FixedStep(clock.fixedDeltaTime);
    routines_.ResumeFixedStep();
    clock.inFixedStep = false;
  }
  float alpha = static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime);
  alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  for (auto* s : systems_) s->AfterFixedSteps(alpha);
}

void Engine::StartPending() {
  // Behaviours added by a Start in this pass start in it too: an object
  // spawned in a Start is then under its behaviours from the first fixed step
  // on, however many fixed steps the frame holds.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->started_ && !b->destroying_ && !b->gameObject_->destroying_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      Guarded(*b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::ForEachLive(void (Behaviour::*call)(), uint8_t idle) {
  size_t n = behaviours_.size();
  size_t i = 0;
  // The try sits outside the loop so the common path costs nothing; after a
  // throw the loop resumes with the next behaviour.
  while (i < n) {
    try {
      for (; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && (b->idle_ & idle) == 0 && b->started_ && b->enabled_ && !b->destroying_ &&
            b->gameObject_->activeInHierarchy_ && !b->gameObject_->destroying_)
          (b->*call)();
      }
    } catch (...) {
      if (Behaviour* b = behaviours_[i])
        Guarded(*b, "An update", [] { throw; });
      else
        Log::Error("An update of a behaviour destroyed during it failed");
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
  c.isBehaviour_ = b != nullptr;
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
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
    Guarded(b, "Awake", [&b] { b.Awake(); });
  }
  if (b.enabled_ && !b.onEnableCalled_ && b.gameObject_->activeInHierarchy_ && !b.IsDestroying()) {
    b.onEnableCalled_ = true;
    Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
  }
}

void Engine::DeactivateBehaviour(Behaviour& b) {
  if (b.onEnableCalled_) {
    b.onEnableCalled_ = false;
    Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
  }
}

void Engine::Unlist(Behaviour& b) {
  if (b.awoken_ && b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
    behaviours_[b.slot_] = nullptr;
    behavioursHoles_ = true;
  }
}

void Engine::CompactBehaviours() {
  if (!behavioursHoles_) return;
  behavioursHoles_ = false;
  size_t w = 0;
  for (Behaviour* b : behaviours_)
    if (b) {
      b->slot_ = w;
      behaviours_[w++] = b;
    }
  behaviours_.resize(w);
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
  // Index loop: a callback may add components.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->IsDestroying()) continue;
    if (auto* b = AsBehaviour(c)) {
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
  // The children go with it: from now on none of the hierarchy starts,
  // updates or is found, though all of it stays readable until the flush.
  if (auto* g = dynamic_cast<GameObject*>(object)) MarkDestroying(*g);
  destroyQueue_.push_back(Handle<Object>(object));
}

void Engine::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto* child : object.transform_.children_) MarkDestroying(child->gameObject());
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    DestroyNow(*g);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(*c);
  }
}

void Engine::CollectDoomed(GameObject& object, uint32_t batch, std::vector<GameObject*>& out) {
  object.doomBatch_ = batch;
  object.destroying_ = true;
  out.push_back(&object);
  auto& kids = object.transform_.children_;
  for (size_t i = 0; i < kids.size();) {
    GameObject& child = kids[i]->gameObject();
    if (child.doomBatch_ != 0) {
      // Already on its way out with a pass that is still running (a destroy
      // from inside a destroy callback): that pass frees it, this one must
      // not leave it pointing at a parent freed here.
      child.transform_.parent_ = nullptr;
      kids.erase(kids.begin() + static_cast<long>(i));
      continue;
    }
    CollectDoomed(child, batch, out);
    ++i;
  }
}

void Engine::DestroyNow(GameObject& root) {
  GameObject* roots[] = {&root};
  DestroyHierarchies(roots);
}

bool Engine::OwnerIsDoomed(const Behaviour& b) { return b.gameObject_ && b.gameObject_->doomBatch_ != 0; }

// One pass for any number of hierarchies: callbacks first (every OnDisable,
// then every OnDestroy), then the bookkeeping, each list walked once. The
// behaviour list is only blanked here, never shrunk, so a frame loop that is
// walking it (a DestroyImmediate from an Update) stays valid.
void Engine::DestroyHierarchies(std::span<GameObject* const> roots) {
  const uint32_t batch = nextDoomBatch_++;
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots)
    if (root && root->doomBatch_ == 0) CollectDoomed(*root, batch, doomed);
  if (doomed.empty()) return;

  for (GameObject* g : doomed)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = AsBehaviour(g->components_[i].get())) DeactivateBehaviour(*b);
  for (GameObject* g : doomed)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      if (auto* b = AsBehaviour(c); b && b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
  // Sequences and delayed calls end here, after the callbacks (which may
  // have started more) and before anything they could reach is freed.
  routines_.StopAllWhere(&Engine::OwnerIsDoomed);
  for (GameObject* g : doomed)
    for (auto& c : g->components_)
      for (auto* s : systems_) s->OnComponentDestroyed(*c);

  for (GameObject* g : doomed) {
    Transform* parent = g->transform_.parent_;
    if (parent && parent->gameObject_->doomBatch_ == 0) parent->RemoveChild(&g->transform_);
    g->transform_.parent_ = nullptr;
    g->transform_.children_.clear();
    for (auto& c : g->components_)
      if (auto* b = AsBehaviour(c.get())) Unlist(*b);
  }
  if (!pendingAwake_.empty())
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [batch](Behaviour* b) { return b->gameObject_->doomBatch_ == batch; }),
                        pendingAwake_.end());
  // Objects leave their list in one pass that keeps the others' order; they
  // are freed after it, so nothing freed is ever in the list.
  std::vector<std::unique_ptr<GameObject>> dead;
  dead.reserve(doomed.size());
  size_t w = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->doomBatch_ == batch)
      dead.push_back(std::move(objects_[i]));
    else
      objects_[w++] = std::move(objects_[i]);
  }
  objects_.resize(w);
  dead.clear();
}

void Engine::DestroyComponentNow(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;
  GameObject* g = c.gameObject_;
  c.destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    DeactivateBehaviour(*b);
    if (b->awoken_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
    routines_.StopAll(b);
    routines_.CancelInvoke(b, nullptr);
    Unlist(*b);
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), b), pendingAwake_.end());
  }
  for (auto* s : systems_) s->OnComponentDestroyed(c);
  auto& list = g->components_;
  g->ForgetLookups();  // its destructor may ask again while it goes
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
  g->ForgetLookups();
}

void Engine::FlushDestroyed() {
  if (!timedDestroys_.empty()) {
    const double now = Clock::Get().time;
    std::vector<Object*> due;
    size_t w = 0;
    for (size_t i = 0; i < timedDestroys_.size(); ++i) {
      auto& t = timedDestroys_[i];
      if (!t.target) continue;
      if (now + 1e-9 >= t.at)
        due.push_back(t.target.get());
      else
        timedDestroys_[w++] = std::move(t);
    }
    timedDestroys_.resize(w);
    for (Object* o : due) Destroy(o, 0);
  }
  // Destruction callbacks may destroy more; keep going until the queue is empty.
  bool destroyedObjects = false;
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> handles = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    for (auto& h : handles) {
      Object* o = h.get();
      if (!o) continue;  // already gone with a parent
      if (auto* g = dynamic_cast<GameObject*>(o))
        roots.push_back(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
    }
    destroyedObjects = destroyedObjects || !roots.empty();
    DestroyHierarchies(roots);
  }
  // A child taken out of a destroyed parent before the flush stays: it is no
  // longer on its way out.
  if (destroyedObjects)
    for (auto& o : objects_)
      if (o->destroying_ && !o->doomBatch_) ClearDestroying(*o);
  CompactBehaviours();
}

void Engine::ClearDestroying(GameObject& object) {
  object.destroying_ = false;
  // Activation changes were not delivered while it was on its way out.
  OnActiveChanged(object, object.activeInHierarchy_);
  for (auto* child : object.transform_.children_) ClearDestroying(child->gameObject());
}

void Engine::DestroySceneObjects(int sceneHandle) {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->scene_ == sceneHandle && !o->transform_.parent_) roots.push_back(o.get());
  DestroyHierarchies(roots);
  CompactBehaviours();
  for (auto* s : systems_) s->OnSceneObjectsCleared();
}

void Engine::DestroySceneObjectsAtFrameEnd(int sceneHandle) {
  for (auto& o : objects_)
    if (o->scene_ == sceneHandle && !o->transform_.parent_) Destroy(o.get());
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
