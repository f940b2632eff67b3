// Scene: scenes registered by name (a builder that creates their objects) and
// the scene manager that loads them: replacing the loaded scenes or
// additively, at once (at the end of the frame) or in the background with
// held activation. A background load's progress stops at 0.9 until activation
// is allowed. Objects moved to "DontDestroyOnLoad" survive every load. An
// unknown scene name logs an error and loads nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace kick {

class Engine;
class GameObject;

struct Scene {
  int handle = 0;
  std::string name;
  bool isLoaded = false;
  bool IsValid() const { return handle != 0; }
  friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void allowSceneActivation(bool allow) { allowActivation_ = allow; }
  bool failed() const { return failed_; }
  Event<> completed;

 private:
  friend class SceneManager;
  std::string scene_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  bool failed_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registry of scene content; kept for the whole process.
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  // The running engine's scenes.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Takes the scene out of the loaded ones at once; its objects are destroyed
  // as by Destroy (freed at the end of the frame). The last loaded scene stays.
  static bool UnloadScene(const std::string& name);
  static Scene GetActiveScene();
  static bool SetActiveScene(const Scene& scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
  static std::vector<Scene> LoadedScenes();
  // Heard when the active scene changes (the runner prints it).
  static Event<const Scene&>& activeSceneChanged();
  static Event<const Scene&>& sceneLoaded();

  // Engine side.
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  void BeforeFrame();   // background loads make progress
  void AfterFrame();    // due loads activate
  int CreationSceneHandle() const;
  void MoveToDontDestroyOnLoad(GameObject& object);
  static constexpr int kDontDestroyOnLoad = -1;

 private:
  struct Loaded {
    int handle;
    std::string name;
  };
  void Activate(AsyncOperation& op);
  Scene Describe(const Loaded& s) const;

  Engine& engine_;
  std::vector<Loaded> loaded_;
  int activeHandle_ = 0;
  int buildingHandle_ = 0;
  int nextHandle_ = 1;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace kick
