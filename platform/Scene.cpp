#include "platform/Scene.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace kick {

namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
  static std::map<std::string, SceneManager::Builder> registry;
  return registry;
}
// Background loads take a few frames, as a real load would, so that
// progress bars and held activation can be seen working.
constexpr float kProgressPerFrame = 0.15f;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::Exists(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [n, b] : Registry()) names.push_back(n);
  return names;
}

Event<const Scene&>& SceneManager::activeSceneChanged() {
  static Event<const Scene&> e;
  return e;
}

Event<const Scene&>& SceneManager::sceneLoaded() {
  static Event<const Scene&> e;
  return e;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Objects created before any load belong to an untitled scene.
  activeHandle_ = nextHandle_++;
  loaded_.push_back({activeHandle_, "Untitled"});
}

SceneManager::~SceneManager() = default;

static bool CheckName(const std::string& name) {
  if (SceneManager::Exists(name)) return true;
  Log::Error("Scene '" + name +
             "' couldn't be loaded because it has not been added to the build settings or does not exist");
  return false;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto& self = Engine::Get().Scenes();
  if (!CheckName(name)) return;
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  op->progress_ = 0.9f;  // loads at the end of this frame
  self.pending_.push_back(op);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto& self = Engine::Get().Scenes();
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  if (!CheckName(name)) {
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  self.pending_.push_back(op);
  return op;
}

void SceneManager::BeforeFrame() {
  for (auto& op : pending_)
    if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + kProgressPerFrame);
}

void SceneManager::AfterFrame() {
  // One activation per frame, in request order, as loads queue up.
  for (size_t i = 0; i < pending_.size(); ++i) {
    auto op = pending_[i];
    if (op->progress_ >= 0.9f && op->allowActivation_) {
      pending_.erase(pending_.begin() + static_cast<long>(i));
      Activate(*op);
      return;
    }
  }
}

void SceneManager::Activate(AsyncOperation& op) {
  Loaded scene{nextHandle_++, op.scene_};
  // Objects made while the old scenes go (a destroy callback spawning
  // something) already belong to the new scene, not to one that is gone.
  buildingHandle_ = scene.handle;
  if (op.mode_ == LoadSceneMode::Single) {
    auto old = loaded_;
    loaded_.clear();
    for (auto& s : old) engine_.DestroySceneObjects(s.handle);
  }
  loaded_.push_back(scene);
  bool becomesActive = op.mode_ == LoadSceneMode::Single || loaded_.size() == 1;
  if (becomesActive) activeHandle_ = scene.handle;
  Clock::Get().levelLoadTime = Clock::Get().time;
  {
    engine_.BeginBuild();
    auto it = Registry().find(op.scene_);
    // A builder that throws leaves the scene with what it made so far; the
    // frame goes on, and the build's held Awakes still come.
    try {
      if (it != Registry().end() && it->second) it->second();
    } catch (const std::exception& e) {
      Log::Error("Scene '" + op.scene_ + "' failed to build: " + e.what());
    } catch (...) {
      Log::Error("Scene '" + op.scene_ + "' failed to build");
    }
    buildingHandle_ = 0;
    engine_.EndBuild();
  }
  op.progress_ = 1;
  op.done_ = true;
  Scene described = Describe(scene);
  sceneLoaded().Invoke(described);
  if (becomesActive) activeSceneChanged().Invoke(described);
  op.completed.Invoke();
}

bool SceneManager::UnloadScene(const std::string& name) {
  auto& self = Engine::Get().Scenes();
  auto it = std::find_if(self.loaded_.begin(), self.loaded_.end(), [&](const Loaded& s) { return s.name == name; });
  if (it == self.loaded_.end()) {
    Log::Error("Scene '" + name + "' cannot be unloaded because it is not loaded");
    return false;
  }
  // Something must stay loaded: objects made from now on need a scene to
  // belong to, and the runner always has an active scene to name.
  if (self.loaded_.size() == 1) {
    Log::Error("Unloading the last loaded scene '" + name + "' is not supported");
    return false;
  }
  int h = it->handle;
  self.loaded_.erase(it);
  // Its objects are out of reach at once and freed at the end of the frame,
  // like any destroyed object: the caller may be one of them.
  self.engine_.DestroySceneObjectsAtFrameEnd(h);
  if (self.activeHandle_ == h) {
    self.activeHandle_ = self.loaded_.front().handle;
    activeSceneChanged().Invoke(self.Describe(self.loaded_.front()));
  }
  return true;
}

Scene SceneManager::Describe(const Loaded& s) const { return Scene{s.handle, s.name, true}; }

Scene SceneManager::GetActiveScene() {
  auto* e = Engine::TryGet();
  if (!e) return {};
  auto& self = e->Scenes();
  for (auto& s : self.loaded_)
    if (s.handle == self.activeHandle_) return self.Describe(s);
  return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
  auto& self = Engine::Get().Scenes();
  for (auto& s : self.loaded_)
    if (s.handle == scene.handle) {
      if (self.activeHandle_ != s.handle) {
        self.activeHandle_ = s.handle;
        activeSceneChanged().Invoke(self.Describe(s));
      }
      return true;
    }
  return false;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::Get().Scenes().loaded_.size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& self = Engine::Get().Scenes();
  if (index < 0 || index >= static_cast<int>(self.loaded_.size())) return {};
  return self.Describe(self.loaded_[index]);
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  auto& self = Engine::Get().Scenes();
  for (auto& s : self.loaded_)
    if (s.name == name) return self.Describe(s);
  return {};
}

std::vector<Scene> SceneManager::LoadedScenes() {
  std::vector<Scene> out;
  auto& self = Engine::Get().Scenes();
  for (auto& s : self.loaded_) out.push_back(self.Describe(s));
  return out;
}

int SceneManager::CreationSceneHandle() const { return buildingHandle_ ? buildingHandle_ : activeHandle_; }

void SceneManager::MoveToDontDestroyOnLoad(GameObject& object) {
  // Only whole hierarchies move, as the root decides the scene.
  Transform& root = object.transform().root();
  std::vector<GameObject*> stack{&root.gameObject()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    engine_.SetObjectScene(*g, kDontDestroyOnLoad);
    for (int i = 0; i < g->transform().childCount(); ++i) stack.push_back(&g->transform().GetChild(i)->gameObject());
  }
}

}  // namespace kick
