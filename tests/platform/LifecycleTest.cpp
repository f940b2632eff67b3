// The frame order and lifecycle every behaviour relies on.
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Time.h"

#include <stdexcept>

using namespace kick;

namespace {

// Shared by all Recorders, so the order of entries shows the order of calls across objects. It
// outlives a test, which is why the fixture's SetUp empties it.
std::vector<std::string> calls;

struct Recorder : Behaviour {
  // Outside a build scope, Awake and OnEnable run inside AddComponent, before a caller can change
  // the label, so those two are logged under "r".
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

struct Single : Behaviour {
  static inline Single* instance = nullptr;
  void Awake() override { instance = this; }
  // Clears the pointer only if it still refers to this object. If a second Single has woken since,
  // destroying the first leaves the newer one registered.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

struct Counter : Behaviour {
  int updates = 0, fixed = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};

class Lifecycle : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

}  // namespace

// AddComponent on an active object calls Awake and OnEnable before it returns. Start waits for the
// next Step, where it comes ahead even of FixedUpdate.
TEST_F(Lifecycle, Creation_AwakeThenOnEnable_StartBeforeFirstUpdate_ThenFrameOrder) {
  auto* r = GameObject::Create("A")->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  engine->Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  (void)r;
}

TEST_F(Lifecycle, BuildScope_DefersAwakeUntilFieldsAreSet) {
  std::string seenInAwake;
  struct Reader : Behaviour {
    std::string* out;
    std::string value = "default";
    void Awake() override { *out = value; }
  };
  {
    // Awake is held back until this scope ends at the closing brace. Without it, Awake would run
    // inside AddComponent and write through a pointer that has no value yet.
    BuildScope scope;
    auto* r = GameObject::Create("A")->AddComponent<Reader>();
    r->out = &seenInAwake;
    r->value = "from scene";
    EXPECT_EQ(seenInAwake, "");
  }
  EXPECT_EQ(seenInAwake, "from scene");
}

TEST_F(Lifecycle, InactiveObjects_GetNothing_AndWakeOnFirstActivation) {
  auto* g = GameObject::Create("A");
  g->SetActive(false);
  // The object is already inactive, so adding the component triggers no call. The first activation
  // then delivers both Awake and OnEnable.
  auto* r = g->AddComponent<Recorder>();
  Frames(3);
  EXPECT_TRUE(calls.empty());
  g->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  (void)r;
}

TEST_F(Lifecycle, ParentDeactivation_DisablesChildren_AndReactivationEnablesThem) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  // Drops the Awake and OnEnable entries, which were logged as "r" before the label became "c".
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  calls.clear();
  child->SetActive(false);  // no change in hierarchy state: no call
  // The child's own flag is now off, so waking the parent doesn't reach it. OnEnable comes only
  // when both flags are on.
  parent->SetActive(true);
  EXPECT_TRUE(calls.empty());
  child->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviour_GetsNoUpdates) {
  auto* c = GameObject::Create("A")->AddComponent<Counter>();
  Frames(2);
  c->enabled(false);
  Frames(5);
  // Two frames before disabling count and the five after it don't. One more frame once enabled
  // again makes 3.
  EXPECT_EQ(c->updates, 2);
  c->enabled(true);
  Frames(1);
  EXPECT_EQ(c->updates, 3);
}

TEST_F(Lifecycle, FixedSteps_FollowScaledTime_AndStopAtTimeScaleZero) {
  auto* c = GameObject::Create("A")->AddComponent<Counter>();
  Step(1.0f);  // 60 frames at 60 fps = 50 fixed steps of 0.02 s
  EXPECT_EQ(c->fixed, 50);
  // At half speed one real second is 0.5 s of game time, or 25 fixed steps, so the total goes from
  // 50 to 75.
  Time::timeScale(0.5f);
  Step(1.0f);
  EXPECT_EQ(c->fixed, 75);
  Time::timeScale(0);
  Step(1.0f);
  EXPECT_EQ(c->fixed, 75);
  EXPECT_EQ(c->updates, 180);  // frames go on
  EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3);
  // Scaled time adds up to 1 + 0.5 + 0 = 1.5 s over the three real seconds, while updates ran in
  // all 3 x 60 frames.
  EXPECT_NEAR(Time::time(), 1.5f, 1e-3);
}

// The cap applies to deltaTime only, so one 5 s stall can't feed a huge step into game code. The
// unscaled delta still reports the full 5 s.
TEST_F(Lifecycle, MaximumDeltaTime_CapsALongFrame) {
  GameObject::Create("A")->AddComponent<Counter>();
  engine->Step(5.0f);
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 5.0f, 1e-6);
}

TEST_F(Lifecycle, Destroy_IsDeferredToFrameEnd_AndHandlesReadAbsentAfter) {
  auto* g = GameObject::Create("A");
  auto* child = GameObject::Create("Child", &g->transform());
  auto* r = child->AddComponent<Recorder>();
  Handle<GameObject> hg(g);
  Handle<Recorder> hr(r);
  calls.clear();
  struct Killer : Behaviour {
    GameObject* target;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!target) return;
      kick::Destroy(target);
      sawAliveAfterDestroy = target->name() == "A";  // still usable this frame
      // Makes later updates return early, so the object is neither destroyed twice nor read once
      // it is gone.
      target = nullptr;
    }
  };
  auto* k = GameObject::Create("K")->AddComponent<Killer>();
  // The target field has no initial value, so it must be set before the first frame runs Update.
  k->target = g;
  Frames(1);
  EXPECT_TRUE(k->sawAliveAfterDestroy);
  // From here the raw pointers g, child and r dangle. Only the handles may be tested, and both
  // read as empty because destroying the parent takes the child and its component along.
  EXPECT_FALSE(hg);
  EXPECT_FALSE(hr);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.OnDisable"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.OnDestroy"), calls.end());
}

TEST_F(Lifecycle, DestroyWithDelay_WaitsScaledTime) {
  Handle<GameObject> g(GameObject::Create("A"));
  // The checks fall at 0.9 s and 1.1 s, clear of the 1.0 s mark, where rounding of summed frame
  // times could tip the result.
  Destroy(g.get(), 1.0f);
  Step(0.9f);
  EXPECT_TRUE(g);
  Step(0.2f);
  EXPECT_FALSE(g);
}

TEST_F(Lifecycle, DestroyingAComponent_LeavesTheObject) {
  auto* g = GameObject::Create("A");
  auto* c = g->AddComponent<Counter>();
  Handle<Counter> h(c);
  Destroy(c);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(GameObject::Find("A"), g);
}

TEST_F(Lifecycle, ComponentsFoundOnObjectChildrenParentsAndScenes) {
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid", &root->transform());
  auto* leaf = GameObject::Create("Leaf", &mid->transform());
  auto* c = leaf->AddComponent<Counter>();
  // The downward search reaches grandchildren, and the upward one starts at the object itself:
  // leaf finds its own Counter, but mid doesn't see the one below it.
  EXPECT_EQ(root->GetComponentInChildren<Counter>(), c);
  EXPECT_EQ(leaf->GetComponentInParent<Counter>(), c);
  EXPECT_EQ(mid->GetComponentInParent<Counter>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Counter>(), c);
  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Counter>(), nullptr);
  // Passing true includes inactive objects, which the default search skips.
  EXPECT_EQ(root->GetComponentInChildren<Counter>(true), c);
  EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Counter>(true).size(), 1u);
}

TEST_F(Lifecycle, FindByNameAndTag_SkipsInactiveObjects) {
  auto* a = GameObject::Create("Bike");
  a->tag("Player");
  auto* b = GameObject::Create("Star");
  b->tag("Star");
  EXPECT_EQ(GameObject::Find("Bike"), a);
  EXPECT_EQ(GameObject::FindWithTag("Star"), b);
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Star"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Star").empty());
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdate_StartsAndUpdatesFromNextFrame) {
  struct Spawner : Behaviour {
    Counter* spawned = nullptr;
    void Update() override {
      if (!spawned) spawned = GameObject::Create("New")->AddComponent<Counter>();
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Spawner>();
  Frames(1);
  ASSERT_NE(s->spawned, nullptr);
  // The object was created while updates were running, so it must not join that same round. Its
  // first Update comes one frame later.
  EXPECT_EQ(s->spawned->updates, 0);
  Frames(1);
  EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(Lifecycle, EngineTeardown_DestroysObjectsWithTheirCallbacks) {
  auto* kept = GameObject::Create("Kept");
  kept->AddComponent<Single>();
  DontDestroyOnLoad(kept);
  GameObject::Create("Child", &kept->transform())->AddComponent<Recorder>();
  calls.clear();
  // Destroying the engine also destroys objects marked DontDestroyOnLoad and their children. The
  // callbacks still run, so static pointers such as Single::instance are cleared.
  engine.reset();
  EXPECT_EQ(Single::instance, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  // Leaves the fixture holding a live engine again instead of an empty pointer.
  engine = std::make_unique<Engine>();
}

// The failing object is created first, so the Counter reaches 2 only if the exception is caught
// per behaviour. It is logged on both frames, and the behaviour isn't switched off after the first
// failure.
TEST_F(Lifecycle, AThrowingBehaviour_IsReported_AndTheFrameGoesOn) {
  struct Faulty : Behaviour {
    void Update() override { throw std::runtime_error("bad data"); }
  };
  LogCapture log;
  GameObject::Create("Bad")->AddComponent<Faulty>();
  auto* c = GameObject::Create("Good")->AddComponent<Counter>();
  Frames(2);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(log.Count("bad data"), 2);
  EXPECT_TRUE(log.Contains("on 'Bad' failed"));
}

TEST_F(Lifecycle, AThrowingLifecycleCall_IsReported_AndCreationAndDestructionGoOn) {
  struct Thrower : Behaviour {
    std::string when;
    // Throws only in the callback named by the when field, so each round of the loop breaks
    // exactly one stage.
    void Check(const char* now) {
      if (when == now) throw std::runtime_error(std::string("broken ") + now);
    }
    void Awake() override { Check("Awake"); }
    void OnEnable() override { Check("OnEnable"); }
    void Start() override { Check("Start"); }
    void OnDisable() override { Check("OnDisable"); }
    void OnDestroy() override { Check("OnDestroy"); }
  };
  // Being static, it can be read by the template's lambda without a capture, and it stays valid
  // for as long as the template is registered.
  static std::string throwIn;
  auto tpl = Templates::Register("Test/Thrower", [] {
    auto* g = GameObject::Create("Thrown");
    // Setting the field after AddComponent is early enough even for Awake, because Instantiate
    // holds Awake back until the template function has returned.
    g->AddComponent<Thrower>()->when = throwIn;
    // Added after the Thrower on the same object, so its full list of calls proves that a throw
    // doesn't cut off the components behind it.
    g->AddComponent<Recorder>()->label = "after";
    return g;
  });
  for (const char* when : {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(when);
    throwIn = when;
    calls.clear();
    LogCapture log;
    // Instantiate holds Awake back to the end of its build scope: a throw
    // there must not escape the scope's destructor.
    GameObject* g = Instantiate(tpl);
    ASSERT_NE(g, nullptr);
    Handle<GameObject> h(g);
    auto* c = GameObject::Create("Good")->AddComponent<Counter>();
    engine->Step(0.02f);  // one fixed step
    Destroy(g);
    Destroy(&c->gameObject());
    // Destroy was called between frames. The expected list has a single Update, so this step must
    // finish the destruction without giving the object another round of updates.
    engine->Step(0.02f);
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(std::string("broken ") + when), 1);
    // A single line in the whole log means the failure was reported once and no other stage failed
    // because of it.
    ASSERT_EQ(log.Lines().size(), 1u);
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(log.Lines()[0].text.rfind(std::string(when) + " of ", 0), 0u);
    EXPECT_TRUE(log.Contains("Thrower on 'Thrown' failed"));
    // The other behaviour on the object got every call all the same.
    EXPECT_EQ(calls, (std::vector<std::string>{"after.Awake", "after.OnEnable", "after.Start", "after.FixedUpdate",
                                               "after.Update", "after.LateUpdate", "after.OnDisable",
                                               "after.OnDestroy"}));
  }
}
