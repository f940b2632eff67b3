// Engine: owns the objects of the loaded scenes and runs the frame loop.
//
// One frame, in order (docs/architecture.md):
//   1. input polling, main-thread jobs
//   2. Start for behaviours that have not started
//   3. fixed steps of Time::fixedDeltaTime while scaled time allows:
//      FixedUpdate, systems' fixed step (physics simulate, contacts), WaitForFixedUpdate
//   4. Update
//   5. timed sequences resume (next frame, seconds, conditions), delayed calls
//   6. LateUpdate
//   7. systems' after-update (visibility callbacks, cameras), rendering
//   8. WaitForEndOfFrame
//   9. deferred destruction, then scene loads that are due
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <typeinfo>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/RoutineScheduler.h"

namespace kick {

class SceneManager;

// A module of the engine that hooks into the frame (physics, rendering, audio...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeforeFrame() {}
  virtual void BeforeFixedUpdate() {}  // each fixed step, before FixedUpdate
  virtual void FixedStep(float dt) {}
  // After the frame's fixed steps, before Update: `alpha` is how far scaled
  // time has gone into the next fixed step (0..1).
  virtual void AfterFixedSteps(float alpha) {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void OnComponentDestroyed(Component& component) {}
  virtual void OnSceneObjectsCleared() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();           // the running engine; aborts with a clear message when none
  static Engine* TryGet();

  // Runs one frame that took `unscaledDeltaTime` seconds of real time.
  void Step(float unscaledDeltaTime);
  void StepFrames(int frames, float fps = 60.0f);
  void StepSeconds(float seconds, float fps = 60.0f);

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  const std::vector<EngineSystem*>& Systems() const { return systems_; }

  // Engine-owned systems, one per type: created on first use, destroyed with
  // the engine after its objects, so a new engine always starts clean.
  template <class T>
  T& GetOrAddSystem() {
    if (T* found = FindSystem<T>()) return *found;
    std::unique_ptr<T> owned(new T());
    T& ref = *owned;
    ownedSystems_.push_back(std::move(owned));
    AddSystem(&ref);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    // Asked many times a step (every query finds the physics): the exact
    // type is a pointer compare; a system of a derived type still answers.
    for (auto& s : ownedSystems_)
      if (typeid(*s) == typeid(T)) return static_cast<T*>(s.get());
    for (auto& s : ownedSystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  RoutineScheduler& Routines() { return routines_; }
  SceneManager& Scenes() { return *scenes_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent);
  void Destroy(Object* object, float delay = 0);
  void DestroyImmediate(Object* object);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // While building a scene or a template, Awake and OnEnable wait until the
  // builder has set every field, as they would for content loaded from disk.
  void BeginBuild();
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }
  // How many components have been attached so far: a system that keeps
  // something about objects' components knows when to look again.
  uint64_t attachedComponents() const { return attachedComponents_; }

  // Lifecycle entry points used by GameObject and Behaviour.
  void OnAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnEnabledChanged(Behaviour& behaviour);

  // Application notifications, delivered to every live behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  void SetObjectScene(GameObject& object, int sceneHandle) { object.scene_ = sceneHandle; }
  // Destroys every object of the given scene handle now (scene loads use it,
  // at the end of the frame).
  void DestroySceneObjects(int sceneHandle);
  // Destroys them as Destroy does: at once out of reach, freed at the frame's end.
  void DestroySceneObjectsAtFrameEnd(int sceneHandle);

 private:
  void StartPending();
  void RunFixedSteps();
  // `idle`: the Behaviour flag of a behaviour that has no such update.
  void ForEachLive(void (Behaviour::*call)(), uint8_t idle);
  void Awaken(GameObject& object);
  void ActivateBehaviour(Behaviour& b);
  void DeactivateBehaviour(Behaviour& b);
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyHierarchies(std::span<GameObject* const> roots);
  void DestroyComponentNow(Component& component);
  void MarkDestroying(GameObject& object);
  void ClearDestroying(GameObject& object);
  void CollectDoomed(GameObject& object, uint32_t batch, std::vector<GameObject*>& out);
  static bool OwnerIsDoomed(const Behaviour& b);
  static Behaviour* AsBehaviour(Component* c);
  void Unlist(Behaviour& b);
  void CompactBehaviours();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Awoken behaviours in creation order, each knowing its slot. A destroyed
  // one leaves a null that is swept out only between the frame's phases.
  std::vector<Behaviour*> behaviours_;
  bool behavioursHoles_ = false;
  uint32_t nextDoomBatch_ = 1;
  std::vector<Behaviour*> pendingAwake_;     // created during a build
  // Held through handles: a scene unload between the Destroy call and the
  // flush frees queued objects, which must then read as gone.
  std::vector<Handle<Object>> destroyQueue_;
  struct TimedDestroy {
    Handle<Object> target;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  int buildDepth_ = 0;
  uint64_t attachedComponents_ = 0;
  bool quitRequested_ = false;
};

// Game-facing shorthands.
void Destroy(Object* object, float delay = 0);
inline void Destroy(const Handle<GameObject>& h, float delay = 0) {
  if (h) Destroy(h.get(), delay);
}
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// Finds live components of a type across the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  auto* engine = Engine::TryGet();
  if (!engine) return out;
  for (auto& o : engine->Objects()) {
    if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->Components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto* engine = Engine::TryGet();
  if (!engine) return nullptr;
  for (auto& o : engine->Objects()) {
    if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->Components())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

// Builds objects with deferred Awake for the life of the scope.
class BuildScope {
 public:
  BuildScope() { Engine::Get().BeginBuild(); }
  ~BuildScope() { Engine::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace kick
