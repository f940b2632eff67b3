// Timed sequences and delayed calls.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace kick;

namespace {

// Each sequence writes its progress to `log`, so a test can tell from the entries and their order
// how far it ran and in which frame.
struct Host : Behaviour {
  std::vector<std::string> log;
  float realWait = 1;

  Routine Seconds() {
    log.push_back("begin");
    co_await WaitForSeconds(1);
    log.push_back("after 1s");
    co_await WaitForSeconds(2);
    log.push_back("after 3s");
  }
  Routine RealTime() {
    co_await WaitForSecondsRealtime(realWait);
    log.push_back("real");
  }
  Routine Frames() {
    co_await NextFrame();
    log.push_back("frame " + std::to_string(Time::frameCount()));
    // Awaiting nullptr waits for one frame, just as NextFrame does.
    co_await nullptr;
    log.push_back("frame " + std::to_string(Time::frameCount()));
  }
  Routine Inner() {
    co_await WaitForSeconds(0.5f);
    log.push_back("inner done");
  }
  Routine Outer() {
    log.push_back("outer start");
    // The outer sequence stays suspended until the inner one has run to its end.
    co_await Inner();
    log.push_back("outer resumed");
  }
  Routine Endless() {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
  bool flag = false;
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag seen");
  }
  Routine StopsItself() {
    log.push_back("one");
    // Stopping does not cut the function off on the spot: it runs on to its next co_await and is
    // never resumed from there.
    StopAllCoroutines();
    co_await NextFrame();
    log.push_back("never");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
};

// Lives outside Loader because the Loader is destroyed with its scene, and the test could not read
// a member afterwards.
int loaderRanOn = 0;

// Waits on a background load of "Track", then unloads its own scene "Viewer".
struct Loader : Behaviour {
  std::vector<std::string> notes;
  bool unloadOwnScene = true;
  Routine Load() {
    auto op = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    // Named: a lambda holding a shared_ptr must not be made inside co_await.
    auto loaded = [op] { return op->isDone() || op->failed(); };
    co_await WaitUntil(loaded);
    notes.push_back("loaded");
    // Unloading is put off to the end of the frame, so the next line may still use `notes`. The
    // wait after that is where the sequence has to end.
    if (unloadOwnScene) SceneManager::UnloadScene("Viewer");
    notes.push_back("still mine");  // the owner lives until the frame ends
    co_await NextFrame();
    ++loaderRanOn;
  }
  void Start() override { StartCoroutine(Load()); }
};

class Routines : public test::EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    // The engine has to be set up before any object is created. The object belongs to the engine,
    // so `host` is a plain pointer that is not deleted here.
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  bool Logged(const std::string& s) { return std::find(host->log.begin(), host->log.end(), s) != host->log.end(); }
};

}  // namespace

// The steps bring the clock to 0.95, 1.05, 2.9 and 3.1 seconds, just before and just after each
// wait ends.
TEST_F(Routines, RunsAtOnceToFirstWait_ThenResumesWhenScaledTimeHasPassed) {
  host->StartCoroutine(host->Seconds());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
  Step(0.95f);
  EXPECT_FALSE(Logged("after 1s"));
  Step(0.1f);
  EXPECT_TRUE(Logged("after 1s"));
  Step(1.85f);  // the second wait began at 1.0
  EXPECT_FALSE(Logged("after 3s"));
  Step(0.2f);
  EXPECT_TRUE(Logged("after 3s"));
}

TEST_F(Routines, TimeScaleZero_StopsScaledWaits_RealWaitsGoOn) {
  host->StartCoroutine(host->Seconds());
  host->StartCoroutine(host->RealTime());
  // With the scale at 0, five real seconds add nothing to game time. The one-second scaled wait
  // does not move, while the real-time wait runs out.
  Time::timeScale(0);
  Step(5);
  EXPECT_FALSE(Logged("after 1s"));
  EXPECT_TRUE(Logged("real"));
  Time::timeScale(1);
  Step(1.1f);
  EXPECT_TRUE(Logged("after 1s"));
}

TEST_F(Routines, NextFrame_ResumesOncePerFrame) {
  // This makes the frame count 1, so the two resumes that follow fall in frames 2 and 3.
  Frames(1);
  host->StartCoroutine(host->Frames());
  Frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(Routines, AwaitingASequence_WaitsForItsEnd) {
  host->StartCoroutine(host->Outer());
  Step(0.3f);
  EXPECT_EQ(host->log, (std::vector<std::string>{"outer start"}));
  // At 0.6 seconds the inner wait of 0.5 is over. Both entries appear in the same step, so the
  // outer sequence does not lose extra time after the inner one ends.
  Step(0.3f);
  EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner done", "outer resumed"}));
}

TEST_F(Routines, WaitUntil_ChecksEveryFrame) {
  host->StartCoroutine(host->Until());
  Frames(3);
  EXPECT_FALSE(Logged("flag seen"));
  host->flag = true;
  Frames(1);
  EXPECT_TRUE(Logged("flag seen"));
}

TEST_F(Routines, EndOfFrame_ResumesInTheSameFrame) {
  Frames(1);
  host->StartCoroutine(host->EndOfFrame());
  Frames(1);
  EXPECT_EQ(host->log, (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(Routines, StopOneOrAll_AndStopFromInsideTheSequence) {
  auto a = host->StartCoroutine(host->Endless());
  Frames(2);
  host->StopCoroutine(a);
  Frames(2);
  // Two ticks from before the stop and none from the two frames after it.
  EXPECT_EQ(host->log.size(), 2u);
  host->log.clear();
  host->StartCoroutine(host->StopsItself());
  Frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"one"}));
}

TEST_F(Routines, DeactivatingTheObject_StopsSequences_DisablingTheBehaviourDoesNot) {
  host->StartCoroutine(host->Endless());
  host->enabled(false);
  Frames(2);
  EXPECT_EQ(host->log.size(), 2u);
  host->gameObject().SetActive(false);
  // Activating the object again does not bring its sequences back, so the count stays at 2.
  // Disabling only the behaviour above had let them go on.
  host->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(Routines, StartingOnAnInactiveObject_IsRefusedWithAnError) {
  LogCapture log;
  host->gameObject().SetActive(false);
  // A refused start returns a handle that tests as false.
  EXPECT_FALSE(host->StartCoroutine(host->Endless()));
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, DestroyingTheOwner_DestroysTheSequenceSafely) {
  host->StartCoroutine(host->Endless());
  Destroy(&host->gameObject());
  Frames(3);
  // The sequence has no end of its own, so a count of 0 shows that it was removed together with
  // its owner.
  EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(Routines, DelayedCalls_FireOnceOrRepeat_AndCanBeCancelled) {
  int once = 0, repeated = 0;
  host->Invoke("Off", 1.0f, [&] { ++once; });
  // The first call comes after 0.5 seconds and then one every 0.5, so by 1.05 it has fired at 0.5
  // and 1.0, twice.
  host->InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++repeated; });
  EXPECT_TRUE(host->IsInvoking("Off"));
  Step(1.05f);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(host->IsInvoking("Off"));
  EXPECT_EQ(repeated, 2);
  host->CancelInvoke("Tick");
  Step(2);
  EXPECT_EQ(repeated, 2);
  // Without a name, this asks whether any delayed call is still pending.
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(Routines, DelayedCalls_RunOnInactiveObjects_StopWithTheOwner) {
  int fired = 0;
  host->Invoke("DisableWithDelay", 0.1f, [&] { ++fired; });
  // Unlike sequences, delayed calls keep running on an inactive object. Only destroying the owner
  // drops them, as the second half shows.
  host->gameObject().SetActive(false);
  Step(0.2f);
  EXPECT_EQ(fired, 1);
  host->gameObject().SetActive(true);
  host->Invoke("Later", 0.1f, [&] { ++fired; });
  Destroy(&host->gameObject());
  Step(0.3f);
  EXPECT_EQ(fired, 1);
}

TEST_F(Routines, AThrowingWaitCondition_IsReported_TheSequenceEnds_TheFrameGoesOn) {
  struct Faulty : Behaviour {
    int checks = 0;
    bool after = false;
    Routine Wait() {
      co_await WaitUntil([this]() -> bool {
        // Throws on the second check. `checks` staying at 2 over four frames shows that the
        // condition is not asked again, and the host's four ticks show that other sequences still
        // ran in the frame of the error.
        if (++checks == 2) throw std::runtime_error("condition broke");
        return false;
      });
      after = true;
    }
  };
  LogCapture log;
  auto* f = GameObject::Create("F")->AddComponent<Faulty>();
  f->StartCoroutine(f->Wait());
  host->StartCoroutine(host->Endless());
  Frames(4);
  EXPECT_EQ(log.Count("condition broke"), 1);
  EXPECT_EQ(f->checks, 2);
  EXPECT_FALSE(f->after);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 4);
}

// A sequence that waits on a background load, then unloads its own scene (or
// has it replaced under it while it waits): nothing it owns may be touched
// after its owner is gone, and it must not run on.
TEST_F(Routines, ASequenceWaitingOnASceneLoad_WhoseOwnerGoes_TouchesNothingFreed) {
  SceneManager::Register("Track", [] { GameObject::Create("Road"); });
  SceneManager::Register("Menu", [] { GameObject::Create("MenuRoot"); });
  // The owner goes in two ways: by its own call after the load is done, or by another scene
  // replacing it during the wait. In both, the line after its last wait must never run.
  for (bool unloadOwn : {true, false}) {
    SCOPED_TRACE(unloadOwn ? "unloads its own scene" : "replaced while it waits");
    loaderRanOn = 0;
    SceneManager::Register("Viewer", [unloadOwn] {
      GameObject::Create("Viewer")->AddComponent<Loader>()->unloadOwnScene = unloadOwn;
    });
    SceneManager::LoadScene("Viewer");
    Frames(2);
    if (!unloadOwn) SceneManager::LoadScene("Menu");
    // Gives the background load and the unloading plenty of frames, so a sequence that wrongly ran
    // on would have been counted by now.
    Frames(12);
    EXPECT_EQ(GameObject::Find("Viewer"), nullptr);
    EXPECT_EQ(loaderRanOn, 0);
  }
}

// The first sequence stops itself, the second ends at 0.5 seconds and the third is still running.
// Deactivation must find and stop the third although the others have already gone from its owner.
TEST_F(Routines, DeactivationStopsWhatIsStillRunning_AfterOthersEndedOrStoppedThemselves) {
  host->StartCoroutine(host->StopsItself());  // stops every sequence of its owner, itself too
  host->StartCoroutine(host->Inner());        // ends after 0.5 s
  host->StartCoroutine(host->Endless());
  Step(0.6f);
  ASSERT_TRUE(Logged("inner done"));
  host->log.clear();
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  Frames(3);
  EXPECT_TRUE(host->log.empty());
  EXPECT_EQ(engine->Routines().Count(), 0u);
}
