// The window's clock: after a hitch, what waits on real time must have seen
// the whole hitch, while the simulation takes a capped step.
#include "Fixture.h"
#include "app/desktop/Desktop.h"
#include "platform/Time.h"
#include "platform/ui/Tween.h"

using namespace kick;

namespace {

class FrameTime : public test::EngineTest {};

struct RealWait : Behaviour {
  bool done = false;
  Routine Wait() {
    co_await WaitForSecondsRealtime(1.5f);
    done = true;
  }
};

}  // namespace

TEST_F(FrameTime, AHitchOfSeconds_ReachesRealTimeWaitsAndTweensWhole_TheSimulationStepIsCapped) {
  auto* w = GameObject::Create("W")->AddComponent<RealWait>();
  w->StartCoroutine(w->Wait());
  float faded = 0;
  Tween::To(nullptr, 0.0f, 1.0f, 1.5f, [&](float v) { faded = v; }, Ease::Linear).SetUpdate(true);
  engine->Step(FrameTimeFor(1.0f / 60, 0));
  const float before = Time::unscaledTime();
  engine->Step(FrameTimeFor(2.0f, 0));  // the window was dragged, or a disk stalled
  EXPECT_NEAR(Time::unscaledTime() - before, 2.0f, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
  EXPECT_TRUE(w->done);
  EXPECT_EQ(faded, 1.0f);
}

TEST_F(FrameTime, AFixedStepWins_AClockGoingBackwardsGivesNothing) {
  EXPECT_EQ(FrameTimeFor(2.0f, 0.02f), 0.02f);
  EXPECT_EQ(FrameTimeFor(-0.5f, 0), 0.0f);
  EXPECT_EQ(FrameTimeFor(0.016f, 0), 0.016f);
}
