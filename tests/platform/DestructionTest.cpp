// Destroying objects and unloading scenes: when it happens, who still runs,
// and what the frame's update loop sees while it happens.
#include <algorithm>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

using namespace kick;

namespace {

std::vector<std::string> calls;

struct Counter : Behaviour {
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

// Unloads a scene from its own Update, once armed.
struct Unloader : Behaviour {
  std::string scene;
  bool armed = false;
  void Update() override {
    if (!armed) return;
    armed = false;
    SceneManager::UnloadScene(scene);
  }
};

// A hub as the game writes one: the first instance registers itself, a
// second one destroys its own object at creation.
struct Hub : Behaviour {
  static inline Hub* instance = nullptr;
  void Awake() override {
    if (instance && instance != this) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
  }
  void Start() override { calls.push_back(name() + ".Start"); }
  void Update() override { calls.push_back(name() + ".Update"); }
  void OnDestroy() override {
    calls.push_back(name() + ".OnDestroy");
    if (instance == this) instance = nullptr;
  }
};

class Destruction : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    Hub::instance = nullptr;
  }
  bool Called(const std::string& s) const { return std::find(calls.begin(), calls.end(), s) != calls.end(); }
};

}  // namespace

TEST_F(Destruction, UnloadFromAnUpdate_TakesEffectSafely_EveryOtherBehaviourUpdatesOnce) {
  SceneManager::Register("Stage", [] { GameObject::Create("Unloader")->AddComponent<Unloader>()->scene = "Extra"; });
  SceneManager::Register("Extra", [] {
    for (int i = 0; i < 5; ++i) GameObject::Create("Extra" + std::to_string(i))->AddComponent<Counter>();
  });
  SceneManager::LoadScene("Stage");
  Frames(1);
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  Frames(1);
  // Made after the extra scene, so it updates after the unloader and after
  // the extra scene's behaviours in the same list.
  auto* late = GameObject::Create("Late")->AddComponent<Counter>();
  Handle<GameObject> extra(GameObject::Find("Extra0"));
  ASSERT_TRUE(extra);
  GameObject::Find("Unloader")->GetComponent<Unloader>()->armed = true;
  Frames(1);
  EXPECT_EQ(late->updates, 1);
  EXPECT_EQ(late->lateUpdates, 1);
  EXPECT_FALSE(extra);
  EXPECT_FALSE(SceneManager::GetSceneByName("Extra").IsValid());
  Frames(1);
  EXPECT_EQ(late->updates, 2);
}

TEST_F(Destruction, UnloadedScene_IsGoneAtOnce_ItsObjectsGoAtTheFrameEnd) {
  SceneManager::Register("Stage", [] { GameObject::Create("InStage"); });
  SceneManager::Register("Extra", [] { GameObject::Create("InExtra")->AddComponent<Counter>(); });
  SceneManager::LoadScene("Stage");
  Frames(1);
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  Frames(1);
  auto* counter = GameObject::Find("InExtra")->GetComponent<Counter>();
  Handle<Counter> h(counter);
  int updates = counter->updates;
  EXPECT_TRUE(SceneManager::UnloadScene("Extra"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_TRUE(counter->gameObject().IsDestroying());  // readable, but no longer found
  EXPECT_EQ(GameObject::Find("InExtra"), nullptr);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_NE(GameObject::Find("InStage"), nullptr);
  (void)updates;
}

TEST_F(Destruction, UnloadingTheActiveScene_AnnouncesTheNextOne_TheLastSceneStays) {
  SceneManager::Register("Stage", [] { GameObject::Create("InStage"); });
  SceneManager::Register("Extra", [] { GameObject::Create("InExtra"); });
  std::vector<std::string> heard;
  int listener = SceneManager::activeSceneChanged().AddListener([&](const Scene& s) { heard.push_back(s.name); });
  SceneManager::LoadScene("Stage");
  Frames(1);
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  Frames(1);
  heard.clear();
  EXPECT_TRUE(SceneManager::UnloadScene("Stage"));
  EXPECT_EQ(heard, (std::vector<std::string>{"Extra"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Extra");
  // What is made from now on belongs to the scene that is left.
  EXPECT_EQ(GameObject::Create("After")->sceneHandle(), SceneManager::GetActiveScene().handle);
  Frames(1);

  LogCapture log;
  EXPECT_FALSE(SceneManager::UnloadScene("Extra"));
  EXPECT_TRUE(log.Contains("last loaded scene"));
  EXPECT_FALSE(SceneManager::UnloadScene("NoSuchScene"));
  EXPECT_TRUE(log.Contains("NoSuchScene"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Extra");
  EXPECT_NE(GameObject::Find("InExtra"), nullptr);
  GameObject* made = GameObject::Create("Made");
  EXPECT_EQ(made->sceneHandle(), SceneManager::GetActiveScene().handle);
  SceneManager::activeSceneChanged().RemoveListener(listener);
}

TEST_F(Destruction, ASecondInstanceDestroyedAtCreation_NeverStartsNorUpdates) {
  struct Case {
    const char* how;
    void (*make)();
  };
  const Case cases[] = {
      // A button handler between frames spawns it.
      {"between frames", [] { GameObject::Create("Second")->AddComponent<Hub>(); }},
      // Inside an instantiate (its build scope holds Awake back).
      {"instantiated",
       [] {
         auto t = Templates::Register("Test/Hub", [] {
           auto* g = GameObject::Create("Second");
           g->AddComponent<Hub>();
           return g;
         });
         Instantiate(t);
       }},
      // A scene that comes with its own copy of a hub that survives loads.
      {"while a scene activates",
       [] {
         SceneManager::Register("WithHub", [] { GameObject::Create("Second")->AddComponent<Hub>(); });
         SceneManager::LoadScene("WithHub", LoadSceneMode::Additive);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    calls.clear();
    Hub::instance = nullptr;
    auto* first = GameObject::Create("First");
    first->AddComponent<Hub>();
    DontDestroyOnLoad(first);
    Frames(1);
    c.make();
    Frames(3);
    EXPECT_EQ(Hub::instance, first->GetComponent<Hub>());
    EXPECT_TRUE(Called("Second.OnDestroy"));
    EXPECT_FALSE(Called("Second.Start"));
    EXPECT_FALSE(Called("Second.Update"));
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    Destroy(first);
    Frames(1);
  }
}

TEST_F(Destruction, DestroyedObjects_GetNoMoreUpdates_ButTheirCallbacksAndFieldsRemainUntilTheFrameEnds) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child", &parent->transform())->AddComponent<Counter>();
  Frames(1);
  EXPECT_EQ(child->updates, 1);
  Destroy(parent);
  EXPECT_TRUE(child->gameObject().IsDestroying());  // goes with its parent
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  Handle<Counter> h(child);
  Frames(1);
  EXPECT_FALSE(h);

  // Taken out of its parent before the destroy pass: it stays, and plays on.
  auto* other = GameObject::Create("Other");
  auto* saved = GameObject::Create("Saved", &other->transform())->AddComponent<Counter>();
  auto* keeper = GameObject::Create("Keeper");
  Frames(1);
  Destroy(other);
  saved->transform().SetParent(&keeper->transform());
  Frames(1);
  EXPECT_EQ(saved->updates, 1);
  EXPECT_FALSE(saved->gameObject().IsDestroying());
  EXPECT_EQ(GameObject::Find("Saved"), &saved->gameObject());
  Frames(1);
  EXPECT_EQ(saved->updates, 2);

  // Switched off while on its way out, then saved: it hears the switch-off.
  struct Switch : Behaviour {
    void OnEnable() override { calls.push_back("switch.OnEnable"); }
    void OnDisable() override { calls.push_back("switch.OnDisable"); }
  };
  auto* box = GameObject::Create("Box");
  auto* lamp = GameObject::Create("Lamp", &box->transform());
  lamp->AddComponent<Switch>();
  calls.clear();
  Destroy(box);
  lamp->SetActive(false);
  lamp->transform().SetParent(&keeper->transform());
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"switch.OnDisable"}));
  lamp->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"switch.OnDisable", "switch.OnEnable"}));
}

TEST_F(Destruction, ManyRootsInOneFrame_CallbacksThatDestroyMore_SurvivorsKeepTheirOrder) {
  struct Chain : Behaviour {
    GameObject* next = nullptr;  // destroyed from this one's OnDestroy
    bool immediate = false;
    void OnDestroy() override {
      calls.push_back(name() + ".OnDestroy");
      if (!next) return;
      if (immediate)
        DestroyImmediate(next);
      else
        Destroy(next);
    }
  };
  std::vector<GameObject*> all;
  for (int i = 0; i < 12; ++i) {
    auto* g = GameObject::Create("O" + std::to_string(i));
    g->AddComponent<Chain>();
    g->AddComponent<MeshRenderer>();
    all.push_back(g);
  }
  // O0 takes O10 with it at the flush, O1 takes O11 at once, and O2 names a
  // sibling already on its way out.
  all[0]->GetComponent<Chain>()->next = all[10];
  all[1]->GetComponent<Chain>()->next = all[11];
  all[1]->GetComponent<Chain>()->immediate = true;
  all[2]->GetComponent<Chain>()->next = all[4];
  for (int i : {0, 1, 2, 4, 6}) Destroy(all[i]);
  std::vector<Handle<GameObject>> handles(all.begin(), all.end());
  Frames(1);
  std::vector<std::string> alive;
  for (auto& o : engine->Objects()) alive.push_back(o->name());
  EXPECT_EQ(alive, (std::vector<std::string>{"O3", "O5", "O7", "O8", "O9"}));
  for (int i : {0, 1, 2, 4, 6, 10, 11}) EXPECT_FALSE(handles[i]) << i;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "O4.OnDestroy"), 1);
  EXPECT_TRUE(Called("O10.OnDestroy"));
  EXPECT_TRUE(Called("O11.OnDestroy"));
  std::vector<std::string> drawn;
  for (Renderer* r : Renderer::All()) drawn.push_back(r->name());
  EXPECT_EQ(drawn, alive);  // the renderers' list keeps creation order
  // Objects keep working after the list changed under them.
  all[8]->AddComponent<Counter>();
  Destroy(all[3]);
  Frames(2);
  EXPECT_EQ(all[8]->GetComponent<Counter>()->updates, 2);
  EXPECT_EQ(engine->Objects().size(), 4u);
}

TEST_F(Destruction, CollidersRemovedInOnePass_TheOthersStillHit_NewOnesJoin) {
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 8; ++i) {
    auto* g = GameObject::Create("Box" + std::to_string(i));
    g->transform().position({static_cast<float>(i) * 3, 0, 0});
    g->AddComponent<BoxCollider>();
    boxes.push_back(g);
  }
  auto hitsAt = [](float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 10) ? hit.collider()->name() : std::string("-");
  };
  Frames(2);
  // Destroyed before and after the world has seen them, one made in between.
  auto* fresh = GameObject::Create("Fresh");
  fresh->transform().position({1.5f, 0, 0});
  fresh->AddComponent<BoxCollider>();
  for (int i : {1, 2, 5}) Destroy(boxes[i]);
  auto* gone = GameObject::Create("Gone");
  gone->AddComponent<BoxCollider>();
  Destroy(gone);
  Frames(2);
  std::vector<std::string> seen;
  for (float x : {0.0f, 1.5f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f, 18.0f, 21.0f}) seen.push_back(hitsAt(x));
  EXPECT_EQ(seen, (std::vector<std::string>{"Box0", "Fresh", "-", "-", "Box3", "Box4", "-", "Box6", "Box7"}));
}

// Behaviours ask their object for the same components every step; whatever
// the engine keeps of those answers must follow every change of the list.
TEST_F(Destruction, GetComponent_FollowsComponentsAddedAndDestroyed) {
  struct Steering {
    virtual ~Steering() = default;
  };
  struct Pilot : Behaviour, Steering {};
  static Counter* seenAtDestroy = nullptr;
  struct Watcher : Behaviour {
    void OnDestroy() override { seenAtDestroy = GetComponent<Counter>(); }
  };
  auto* g = GameObject::Create("Bike");
  auto* child = GameObject::Create("Wheel", &g->transform());
  EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(g->GetComponent<Steering>(), nullptr);
  EXPECT_EQ(child->GetComponentInParent<Counter>(), nullptr);

  auto* counter = g->AddComponent<Counter>();
  EXPECT_EQ(g->GetComponent<Counter>(), counter);
  EXPECT_EQ(g->GetComponent<Behaviour>(), counter);
  EXPECT_EQ(child->GetComponentInParent<Counter>(), counter);
  auto* pilot = g->AddComponent<Pilot>();
  EXPECT_EQ(g->GetComponent<Steering>(), static_cast<Steering*>(pilot));
  EXPECT_EQ(g->GetComponent<Behaviour>(), counter);  // the first in the list still

  // A behaviour going asks for its neighbour, which is still there; then
  // the neighbour goes.
  auto* watcher = g->AddComponent<Watcher>();
  Frames(1);
  Destroy(watcher);
  Frames(1);
  EXPECT_EQ(seenAtDestroy, counter);
  Destroy(counter);
  Frames(1);
  EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(child->GetComponentInParent<Counter>(), nullptr);
  EXPECT_EQ(g->GetComponent<Behaviour>(), pilot);
  auto* again = g->AddComponent<Counter>();
  EXPECT_EQ(g->GetComponent<Counter>(), again);

  // A child moved under another parent asks that parent.
  auto* other = GameObject::Create("Other");
  auto* otherCounter = other->AddComponent<Counter>();
  child->transform().SetParent(&other->transform());
  EXPECT_EQ(child->GetComponentInParent<Counter>(), otherCounter);
}
