// Tween sequences and groups: timeline order, one end callback, kill.
#include <string>

#include "UiTestScene.h"
#include "platform/ui/Sequence.h"

using namespace kick;

namespace {

class UiSequence : public test::UiTest {
 protected:
  // A linear tween of `value` from 0 to 1 over `seconds`, owned by nothing.
  static Tweener Ramp(float& value, float seconds) {
    return Tween::To(nullptr, 0.0f, 1.0f, seconds, [&value](float v) { value = v; }, Ease::Linear);
  }
};

TEST_F(UiSequence, PiecesPlayInTimelineOrderAndTheEndCallbackRunsOnce) {
  float a = -1, b = -1, c = -1;
  std::string log;
  int ended = 0;
  Sequence s = Sequence::Create();
  s.Append(Ramp(a, 1))                                  // 0 .. 1
      .AppendCallback([&] { log += "call;"; })          // at 1
      .AppendInterval(0.5f)                             // 1 .. 1.5
      .Append(Ramp(b, 1).OnComplete([&] { log += "b;"; }))  // 1.5 .. 2.5
      .Join(Ramp(c, 0.5f).SetDelay(0.2f));              // 1.7 .. 2.2, with b
  s.OnComplete([&] {
    ++ended;
    log += "end;";
  });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(Tween::ActiveCount(), 1);  // the pieces play only as part of it

  struct Step {
    int frames;  // at 10 frames a second
    float a, b, c;
    const char* log;
  };
  const Step steps[] = {
      {5, 0.5f, -1, -1, ""},                // halfway through the first piece; the others wait
      {5, 1, -1, -1, "call;"},              // the first ends and the call runs at 1 s
      {4, 1, -1, -1, "call;"},              // the interval
      {5, 1, 0.4f, 0.4f, "call;"},          // at 1.9 s: b has run 0.4 s, c 0.2 s of 0.5 after its delay
      {6, 1, 1, 1, "call;b;end;"},          // at 2.5 s everything ended, the sequence last
      {10, 1, 1, 1, "call;b;end;"},
  };
  for (const Step& st : steps) {
    Frames(st.frames, 10);
    EXPECT_NEAR(a, st.a, 1e-4);
    EXPECT_NEAR(b, st.b, 1e-4);
    EXPECT_NEAR(c, st.c, 1e-4);
    EXPECT_EQ(log, st.log);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(UiSequence, AGroupOfInsertsEndsWithItsLongestPiece) {
  float x = 0, y = 0, z = 0;
  int ended = 0;
  Sequence g = Sequence::Create();
  g.Insert(0, Ramp(x, 0.3f)).Insert(0.2f, Ramp(y, 0.5f)).Insert(0.1f, Ramp(z, 0.2f));
  g.OnComplete([&] { ++ended; });
  EXPECT_FLOAT_EQ(g.Duration(), 0.7f);
  Frames(3, 10);  // 0.3 s: x done, y started, z done
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_NEAR(y, 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_EQ(ended, 0);
  Frames(4, 10);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(UiSequence, KillStopsEveryPieceAndKillCompletingJumpsThemToTheEnd) {
  struct Case {
    bool complete;
    float x, y;
    int ended;
    int pieceEnded;
  };
  for (Case c : {Case{false, 0.5f, 0, 0, 0}, Case{true, 1, 1, 1, 1}}) {
    SCOPED_TRACE(c.complete ? "kill completing" : "kill");
    float x = 0, y = 0;
    int ended = 0, pieceEnded = 0;
    Sequence s = Sequence::Create();
    s.Append(Ramp(x, 1)).Append(Ramp(y, 1).OnComplete([&] { ++pieceEnded; }));
    s.OnComplete([&] { ++ended; });
    Frames(5, 10);
    s.Kill(c.complete);
    Frames(30, 10);
    EXPECT_NEAR(x, c.x, 1e-4);
    EXPECT_NEAR(y, c.y, 1e-4);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(pieceEnded, c.pieceEnded);
    EXPECT_EQ(Tween::ActiveCount(), 0);
  }
}

TEST_F(UiSequence, APieceWhoseOwnerIsDestroyedStopsWhileTheRestPlaysOn) {
  Canvas* canvas = MakeCanvas();
  auto* doomed = Make<Image>("Doomed", *canvas, {0, 0, 10, 10});
  auto* kept = Make<Image>("Kept", *canvas, {0, 0, 10, 10});
  doomed->color.a = 1;
  kept->color.a = 1;
  int ended = 0;
  Sequence s = Sequence::Create();
  s.Insert(0, DOFade(doomed, 0, 1)).Insert(0, DOFade(kept, 0, 1));
  s.OnComplete([&] { ++ended; });
  Frames(3, 10);
  Engine::Get().Destroy(&doomed->gameObject());
  Frames(10, 10);
  EXPECT_FLOAT_EQ(kept->color.a, 0);
  EXPECT_EQ(ended, 1);

  // A sequence bound to an owner ends silently with it.
  float v = 0;
  Sequence owned = Sequence::Create(kept);
  owned.Append(Ramp(v, 1)).OnComplete([&] { ++ended; });
  Frames(2, 10);
  Engine::Get().Destroy(&kept->gameObject());
  Frames(20, 10);
  EXPECT_LT(v, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(UiSequence, ALoopedSequenceTakesItsPiecesBackToWhereTheyStarted) {
  // A one-second timeline: x from 5 to 7 in its first half, a call at 0.5 s; two loops.
  struct Case {
    LoopType type;
    float at1_2, at1_7, atEnd;  // x at 1.2 s, 1.7 s and after the end
    int calls;
  };
  const Case cases[] = {
      {LoopType::Restart, 5.8f, 7, 7, 2},  // the second loop moves again from 5
      {LoopType::Yoyo, 7, 6.2f, 5, 1},     // the second leg plays the timeline backward, home to 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
    auto* g = GameObject::Create("Mover");
    g->transform().localPosition({5, 0, 0});
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(&g->transform(), 7, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    s.AppendInterval(0.5f).SetLoops(2, c.type);
    Frames(12, 10);
    EXPECT_NEAR(g->transform().localPosition().x, c.at1_2, 1e-3);
    Frames(5, 10);
    EXPECT_NEAR(g->transform().localPosition().x, c.at1_7, 1e-3);
    Frames(10, 10);
    EXPECT_NEAR(g->transform().localPosition().x, c.atEnd, 1e-3);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(s.IsActive());
  }
}

}  // namespace
