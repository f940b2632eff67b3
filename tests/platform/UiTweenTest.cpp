// Value tweens: timing, easing ends, loops, time scale and owners.
#include <stdexcept>
#include <vector>

#include "UiTestScene.h"
#include "platform/Log.h"
#include "platform/Time.h"

using namespace kick;

namespace {

// Adds nothing to the shared UI fixture; it gives these tests a suite name of their own.
class UiTween : public test::UiTest {};

}  // namespace

TEST_F(UiTween, Ease_EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop walks the enum by number, so it relies on the curves having consecutive values, with
  // Linear first and InOutBounce last. A curve placed after InOutBounce would not be checked here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
    // Times outside 0 to 1 are held to the nearer end, so a frame that runs past the duration
    // can't push a value beyond its end.
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), -1), 0) << e;
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 2), 1) << e;
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  // At half time InQuad gives 0.5 squared, 0.25. OutQuad mirrors it as 1 - 0.25 = 0.75, and
  // OutCubic gives 1 - 0.125 = 0.875.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // the overshoot that makes a pop
}

TEST_F(UiTween, To_ReachesTheEndValueExactlyAfterItsDurationAndCallsOnCompleteOnce) {
  float value = -1;
  int completed = 0;
  // The callbacks capture locals by reference, so the tween has to finish, or be killed, before
  // the test returns.
  Tween::To(nullptr, 0.0f, 0.7f, 1.0f, [&](float v) { value = v; }, Ease::Linear).OnComplete([&] { ++completed; });
  Frames(1, 10);  // made between frames: the next frame counts in full
  EXPECT_FLOAT_EQ(value, 0.1f * 0.7f);
  Frames(4, 10);
  EXPECT_NEAR(value, 0.35f, 1e-5f);
  Frames(5, 10);
  // Compared exactly: ten steps of 0.1 s carry float rounding, so the last step must land on the
  // end value itself and not on an interpolated one.
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(completed, 1);
  Frames(5, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(UiTween, MadeDuringAFrame_StartsCountingFromTheNextFrame) {
  float value = -1;
  struct Starter : Behaviour {
    float* out = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      // The pointer is copied into the callback, which runs long after this Update has returned.
      // The `done` flag keeps later frames from starting a second tween over the first.
      Tween::To(this, 0.0f, 1.0f, 0.5f, [o = out](float v) { *o = v; }, Ease::Linear);
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Starter>();
  s->out = &value;
  Frames(1, 10);
  EXPECT_EQ(value, 0);  // set to the start, no time taken yet
  Frames(5, 10);
  EXPECT_EQ(value, 1);
}

TEST_F(UiTween, Delay_WaitsThenStartsFromTheValueAtThatTime) {
  auto* canvas = MakeCanvas();
  auto* fade = Make<Image>("Fade", *canvas, {});
  // At 10 frames a second the first ten frames are the delay and the next ten the fade. The start
  // value is read when the delay ends, so the fade runs from 0.5 to 0 and stands at 0.25 halfway.
  DOFade(fade, 0, 1).SetDelay(1).SetEase(Ease::Linear);
  Frames(5, 10);
  fade->color.a = 0.5f;  // changed during the delay: the fade starts from here
  Frames(5, 10);
  EXPECT_FLOAT_EQ(fade->color.a, 0.5f);
  Frames(5, 10);
  EXPECT_NEAR(fade->color.a, 0.25f, 1e-5f);
  Frames(5, 10);
  EXPECT_EQ(fade->color.a, 0);
}

TEST_F(UiTween, TimeScaleZero_StopsScaledTweensWhileRealTimeOnesGoOn) {
  float scaled = 0, real = 0;
  Tween::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }, Ease::Linear);
  // SetUpdate(true) puts this tween on real time; the one above follows Time::timeScale.
  Tween::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { real = v; }, Ease::Linear).SetUpdate(true);
  Frames(2, 10);
  Time::timeScale(0);
  // Three frames at scale zero: the scaled tween stays at its 0.2, while the other goes from 0.2
  // to 0.5.
  Frames(3, 10);
  EXPECT_NEAR(scaled, 0.2f, 1e-5f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  Frames(5, 10);
  EXPECT_EQ(real, 1);
  EXPECT_NEAR(scaled, 0.2f, 1e-5f);
  Time::timeScale(1);
  // The scaled tween resumes where it stopped: 0.2 s already run plus 0.8 s here makes its full
  // second.
  Frames(8, 10);
  EXPECT_EQ(scaled, 1);
}

TEST_F(UiTween, OwnerDestroyed_TweenDiesSilently) {
  auto* canvas = MakeCanvas();
  auto* popup = Make<Image>("Popup", *canvas, {});
  int completed = 0;
  // One tween is owned by the transform and the other by the image, so destroying the game object
  // has to end tweens of both kinds of owner.
  DOScale(&popup->transform(), 1, 0.5f).OnComplete([&] { ++completed; });
  DOFillAmount(popup, 0, 0.5f).OnComplete([&] { ++completed; });
  Frames(2, 10);
  Destroy(&popup->gameObject());
  // A full second, well past the 0.3 s each tween had left, so a survivor would have completed by
  // now.
  Frames(10, 10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(UiTween, Loops_RestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    float after2_5s;
    float end;
  };
  // At 2.5 s three loops are halfway through the third pass. Yoyo runs passes 1 and 3 forward and
  // pass 2 backward, so both loop types read 0.5 there.
  const Case cases[] = {
      {3, LoopType::Restart, 0.5f, 1},
      {3, LoopType::Yoyo, 0.5f, 1},
      {2, LoopType::Yoyo, 0, 0},  // there and back
  };
  for (const auto& c : cases) {
    float value = -1;
    int steps = 0;
    Tween::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; });
    // Two loops are over after 2 s, so the midway value is checked just for the cases with three.
    Frames(25, 10);
    if (c.loops == 3) {
      EXPECT_NEAR(value, c.after2_5s, 1e-4f);
    }
    Frames(20, 10);
    EXPECT_EQ(value, c.end);
    // The last pass counts as a step too, so there are as many steps as loops.
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(UiTween, ForeverLoop_RunsUntilKilled) {
  float value = 0;
  // A loop count of -1 never runs out. The returned handle converts to the id that IsActive and
  // Kill take.
  int id = Tween::To(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; }, Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Frames(100, 10);
  EXPECT_TRUE(Tween::IsActive(id));
  EXPECT_TRUE(Tween::Kill(id));
  EXPECT_FALSE(Tween::IsActive(id));
  EXPECT_FALSE(Tween::Kill(id));
}

TEST_F(UiTween, Kill_WithCompleteJumpsToTheEnd_KillAllStopsAnOwnersTweens) {
  auto* canvas = MakeCanvas();
  auto* panel = Make<Image>("Panel", *canvas, {});
  auto* other = Make<Image>("Other", *canvas, {});
  int completed = 0;
  auto fade = DOFade(panel, 0, 2).OnComplete([&] { ++completed; });
  DOLocalMove(&panel->transform(), {0, 50, 0}, 2);
  DOFade(other, 0, 2);
  Frames(3, 10);

  // Passing true writes the end value and runs OnComplete before the tween goes. The fade is gone
  // after this, so KillAll on the panel finds just the move.
  EXPECT_TRUE(Tween::Kill(fade, true));
  EXPECT_EQ(panel->color.a, 0);
  EXPECT_EQ(completed, 1);

  // By game object: the tweens of its transform go too, not the other's.
  EXPECT_EQ(Tween::KillAll(&panel->gameObject()), 1);
  EXPECT_TRUE(Tween::IsTweening(other));
  Vector3 stopped = panel->transform().localPosition();
  Frames(5, 10);
  EXPECT_EQ(panel->transform().localPosition(), stopped);
  EXPECT_EQ(Tween::KillAll(), 1);
}

TEST_F(UiTween, DelayedCall_RunsOnceAfterItsDelay) {
  int calls = 0;
  Tween::DelayedCall(nullptr, 0.3f, [&] { ++calls; });
  // The checks fall at 0.2 s and 0.4 s, either side of the 0.3 s delay, so rounding at the
  // boundary can't decide the result.
  Frames(2, 10);
  EXPECT_EQ(calls, 0);
  Frames(2, 10);
  EXPECT_EQ(calls, 1);
  Frames(5, 10);
  EXPECT_EQ(calls, 1);
}

TEST_F(UiTween, OnCompleteMayChainTheNextTween) {
  auto* canvas = MakeCanvas();
  auto* popup = Make<Image>("Reward", *canvas, {});
  popup->transform().localScale({0, 0, 0});
  // The new tween is added from inside a running tween's callback, so the tween list has to stand
  // being changed at that moment.
  DOScale(&popup->transform(), 1, 0.5f).OnComplete([&] { DOScale(&popup->transform(), 0, 0.3f).SetDelay(0.2f); });
  // The growth ends on frame 5; frame 6 falls in the chained tween's 0.2 s delay, so the scale is
  // still 1.
  Frames(6, 10);
  EXPECT_EQ(popup->transform().localScale(), (Vector3{1, 1, 1}));
  Frames(6, 10);
  EXPECT_EQ(popup->transform().localScale(), (Vector3{0, 0, 0}));
}

TEST_F(UiTween, ANewEngine_StartsWithoutTheOldEnginesTweens) {
  float value = 0;
  Tween::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, Ease::Linear);
  Frames(2, 10);
  // The old engine goes before the new one is built, so the two never exist together.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  float seen = value;
  Frames(20, 10);
  EXPECT_EQ(value, seen);
  Tween::To(nullptr, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; }, Ease::Linear);
  Frames(2, 10);
  EXPECT_EQ(value, 1);
}

TEST_F(UiTween, AThrowingCallback_IsReported_TheOtherTweensAndTheFrameGoOn) {
  struct FrameCounter : Behaviour {
    int frames = 0;
    void LateUpdate() override { ++frames; }
  };
  LogCapture log;
  float other = 0;
  Tween::To(nullptr, 0.0f, 1.0f, 0.1f, [](float) {}, Ease::Linear).OnComplete([] { throw std::runtime_error("popup gone"); });
  Tween::To(nullptr, 0.0f, 1.0f, 0.3f, [&](float v) { other = v; }, Ease::Linear);
  // Both throwing callbacks fall due within the first 0.1 s frame, while the 0.3 s tween still has
  // frames to run.
  Tween::DelayedCall(nullptr, 0.05f, [] { throw std::runtime_error("late call"); });
  auto* counter = GameObject::Create("C")->AddComponent<FrameCounter>();
  Frames(5, 10);
  EXPECT_EQ(log.Count("popup gone"), 1);
  EXPECT_EQ(log.Count("late call"), 1);
  EXPECT_EQ(other, 1.0f);
  // LateUpdate comes after Update in a frame, so five counts for five frames show that no frame
  // was cut short.
  EXPECT_EQ(counter->frames, 5);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}
