// Scene loading, hand-over and the objects kept across loads.
#include <stdexcept>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

using namespace kick;

namespace {

// Drives scene loading the way a running game does: scenes are registered as builder functions, a
// load is requested, and Frames lets it take effect before objects are looked up by name. Marker
// counts Awake calls in a static shared by all its instances, which the fixture zeroes before each
// test. Templates, text resources and lookup by name are tested on the same fixture.
struct Marker : Behaviour {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

class Scenes : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Marker::awakes = 0;
    // The builders only run when their scene is loaded, so registering them creates no objects and
    // leaves the count at zero.
    SceneManager::Register("TestA", [] { GameObject::Create("InA")->AddComponent<Marker>(); });
    SceneManager::Register("TestB", [] { GameObject::Create("InB")->AddComponent<Marker>(); });
  }
};

}  // namespace

TEST_F(Scenes, LoadReplacesLoadedScenes_KeptObjectsSurvive) {
  auto* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("TestA");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestA");
  EXPECT_NE(GameObject::Find("InA"), nullptr);
  SceneManager::LoadScene("TestB");
  Frames(1);
  EXPECT_EQ(GameObject::Find("InA"), nullptr);
  EXPECT_NE(GameObject::Find("InB"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  // One Awake for InA and one for InB: each builder ran exactly once.
  EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(Scenes, Additive_KeepsTheActiveScene) {
  SceneManager::LoadScene("TestA");
  Frames(1);
  SceneManager::LoadScene("TestB", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestA");
  // TestA replaced the scene that was there at the start, so the two counted are TestA and TestB.
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_NE(GameObject::Find("InA"), nullptr);
  EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(Scenes, BackgroundLoad_HoldsAtPointNineUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync("TestA");
  op->allowSceneActivation(false);
  // Thirty frames are plenty for the load to finish, so it is the withheld activation that keeps
  // progress at 0.9 and InA from being built.
  Frames(30);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("InA"), nullptr);
  op->allowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "TestA");
}

TEST_F(Scenes, UnknownScene_IsAClearErrorNotACrash) {
  LogCapture log;
  SceneManager::LoadScene("NoSuchScene");
  auto op = SceneManager::LoadSceneAsync("NoSuchScene");
  Frames(2);
  // A failed load still counts as done, so code that waits on isDone does not wait for ever.
  // failed() tells the two outcomes apart.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(log.Count("NoSuchScene"), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");
}

TEST_F(Scenes, Reload_RebuildsTheActiveScene) {
  SceneManager::LoadScene("TestA");
  Frames(1);
  // The rebuilt object has the same name, so a lookup cannot tell old from new. The handle turns
  // false once the first object is gone, which a raw pointer would not show.
  Handle<GameObject> first(GameObject::Find("InA"));
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("InA"), nullptr);
}

TEST_F(Scenes, Templates_InstantiateAtPoseWithParent_AwakeAfterPlacement) {
  struct Probe : Behaviour {
    Vector3 awakePosition;
    void Awake() override { awakePosition = transform().position(); }
  };
  auto tpl = Templates::Register("PlayerVehicles/Probe", [] {
    auto* g = GameObject::Create("Probe");
    g->AddComponent<Probe>();
    return g;
  });
  auto* parent = GameObject::Create("Parent");
  // The parent stands at x = 10 so that world and local placement differ. The pose is a world
  // pose: x must come out as 1, where a local reading would give 11.
  parent->transform().position({10, 0, 0});
  GameObject* a = Instantiate(Resources::Load("PlayerVehicles/Probe"), {1, 2, 3}, Quaternion::Identity(), &parent->transform());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  // Awake recorded y = 2, so the object was already in place when it ran.
  EXPECT_NEAR(a->GetComponent<Probe>()->awakePosition.y, 2, 1e-5);
  EXPECT_NEAR(a->transform().position().x, 1, 1e-5);
  LogCapture log;
  EXPECT_EQ(Instantiate(Template{}), nullptr);
  EXPECT_TRUE(log.Contains("null"));
  (void)tpl;
}

TEST_F(Scenes, TextResources_RegisteredOrFromContent_NeverOutsideIt) {
  Resources::RegisterText("RacerNames", "Ann\nBob");
  EXPECT_EQ(Resources::LoadText("RacerNames").value_or(""), "Ann\nBob");
  // A path that climbs out of the content and a name found nowhere both give an empty optional,
  // not an empty text.
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd").has_value());
  EXPECT_FALSE(Resources::LoadText("Missing").has_value());
}

TEST_F(Scenes, ObjectSpawnedWhileASceneUnloads_BelongsToTheNextScene) {
  struct SpawnOnDisable : Behaviour {
    void OnDisable() override { GameObject::Create("Debris"); }
  };
  SceneManager::Register("WithSpawner", [] { GameObject::Create("S")->AddComponent<SpawnOnDisable>(); });
  SceneManager::LoadScene("WithSpawner");
  Frames(1);
  // This load unloads the spawner's scene, which disables S and creates Debris in the middle of
  // the change. Debris must carry the handle of TestA, not of the scene going away.
  SceneManager::LoadScene("TestA");
  Frames(1);
  GameObject* debris = GameObject::Find("Debris");
  ASSERT_NE(debris, nullptr);
  EXPECT_EQ(debris->sceneHandle(), SceneManager::GetActiveScene().handle);
  SceneManager::LoadScene("TestB");
  Frames(1);
  EXPECT_EQ(GameObject::Find("Debris"), nullptr);  // went with the scene it belonged to
}

TEST_F(Scenes, ObjectDestroyedThenUnloadedWithItsScene_IsFlushedAsGone) {
  SceneManager::LoadScene("TestA");
  Frames(1);
  SceneManager::LoadScene("TestB", LoadSceneMode::Additive);
  Frames(1);
  // Queued for the end of the frame, but its scene is unloaded first (as a
  // behaviour unloading a track does): the flush must see it as gone, not
  // touch freed memory.
  auto* inA = GameObject::Find("InA");
  auto* child = GameObject::Create("Doomed");
  child->transform().SetParent(&inA->transform());
  // Queue a whole object and, next, a single component, so that the flush meets both kinds after
  // their scene has gone.
  Destroy(child);
  Destroy(inA->GetComponent<Marker>());
  SceneManager::UnloadScene("TestA");
  Frames(2);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_EQ(GameObject::Find("InA"), nullptr);
  EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(Scenes, ABuilderThatThrows_IsReported_TheSceneKeepsWhatWasMade_AwakesStillCome) {
  SceneManager::Register("Broken", [] {
    GameObject::Create("Made")->AddComponent<Marker>();
    throw std::runtime_error("bad level file");
  });
  LogCapture log;
  SceneManager::LoadScene("Broken");
  Frames(1);
  EXPECT_TRUE(log.Contains("bad level file"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Broken");
  EXPECT_NE(GameObject::Find("Made"), nullptr);
  // Marker was added before the throw, so its Awake has to arrive although the builder never
  // returned.
  EXPECT_EQ(Marker::awakes, 1);
  GameObject::Create("After")->AddComponent<Marker>();  // not held by a build left open
  // No frame runs in between: Awake comes at once from AddComponent when no build is open.
  EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(Scenes, FindIncludingInactive_PrefersTheActiveOneOfANameElseAnInactiveOne) {
  // Created before the active one, so a search that took the first match would return the wrong
  // panel.
  auto* hiddenFirst = GameObject::Create("Panel");
  hiddenFirst->SetActive(false);
  auto* shown = GameObject::Create("Panel");
  auto* onlyHidden = GameObject::Create("Popup");
  onlyHidden->SetActive(false);
  EXPECT_EQ(GameObject::FindIncludingInactive("Panel"), shown);
  EXPECT_EQ(GameObject::FindIncludingInactive("Popup"), onlyHidden);
  EXPECT_EQ(GameObject::Find("Popup"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("Nothing"), nullptr);
  // No frame passes before the next lookup, so an object queued for destruction must already be
  // skipped.
  Destroy(shown);
  EXPECT_EQ(GameObject::FindIncludingInactive("Panel"), hiddenFirst);
}
