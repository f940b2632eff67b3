// Anchored layouts, the canvas scaler's match modes and hit testing on what
// is drawn, at the window sizes the game is tried in.
#include <cmath>

#include "UiTestScene.h"
#include "platform/ui/RectTransform.h"

using namespace kick;

namespace {

// Fixture for the layout tests. The base class resets Screen before and after each test, so a size
// set in one test cannot leak into the next.
class UiLayout : public test::UiTest {
 protected:
  // The canvases of the placement tests come from here. Expand scales by the smaller of the two
  // window ratios, so at least 1920x1080 canvas units stay visible and a control placed within
  // that area cannot fall off screen.
  Canvas* ExpandCanvas() {
    auto* c = MakeCanvas();
    c->screenMatchMode = ScreenMatchMode::Expand;
    return c;
  }
  // Gives the new object its layout before the component is added and leaves the component's own
  // rect alone, so the place comes from the anchors. Make in the base fixture does the reverse: it
  // writes the rect and sets no anchors.
  template <class T>
  T* Laid(const std::string& name, Component& parent, const RectLayout& layout) {
    auto* g = GameObject::Create(name, &parent.transform());
    SetLayout(*g, layout);
    return g->AddComponent<T>();
  }
};

struct Size {
  int w, h;
};
// Width is the tighter side in the first two, the next two have exactly the 16:9 reference shape,
// and height is the tighter side in the last. Both branches of a min or max over the ratios are
// therefore exercised.
const Size kWindows[] = {{800, 600}, {1024, 1024}, {1280, 720}, {1920, 1080}, {2560, 600}};

// Compares edges rather than position and size, so a failure names the side that moved. The
// tolerance of a hundredth of a unit absorbs float rounding from scaling.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.xMin(), expected.xMin(), 1e-2f) << what;
  EXPECT_NEAR(actual.yMin(), expected.yMin(), 1e-2f) << what;
  EXPECT_NEAR(actual.xMax(), expected.xMax(), 1e-2f) << what;
  EXPECT_NEAR(actual.yMax(), expected.yMax(), 1e-2f) << what;
}

// The slack lets a rectangle that touches the outer edge pass when rounding pushes it slightly
// over.
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.01f;
  return inner.xMin() >= outer.xMin() - e && inner.yMin() >= outer.yMin() - e && inner.xMax() <= outer.xMax() + e &&
         inner.yMax() <= outer.yMax() + e;
}

// Rectangles that merely share an edge do not count as overlapping. There is no slack here, so
// neighbours under test need a real gap.
bool StrictlyOverlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

TEST(RectLayoutMath, ResolvesPresetsInsideAParent) {
  // The parent starts away from the origin so that a Resolve which forgot to add the parent's
  // corner would fail.
  const Rect parent{100, 50, 1000, 500};  // x 100..1100, y 50..550
  struct Case {
    const char* what;
    RectLayout layout;
    Rect expected;
  };
  // A corner preset also puts the pivot in that corner: for the top right, (1100 - 10, 550 - 20) =
  // (1090, 530) is the rectangle's own top-right corner, and the size extends left and down to
  // (890, 430). Spread takes offsets of the lower and upper corners from the anchors instead, so
  // the inset case ends at 1100 - 40 = 1060 and 550 - 50 = 500.
  const Case cases[] = {
      {"bottom-left corner", At(Anchors::BottomLeft, {10, 20}, {200, 100}), Rect::MinMax(110, 70, 310, 170)},
      {"top-right corner", At(Anchors::TopRight, {-10, -20}, {200, 100}), Rect::MinMax(890, 430, 1090, 530)},
      {"centre", At(Anchors::Center, {0, 0}, {200, 100}), Rect::MinMax(500, 250, 700, 350)},
      {"bottom edge middle", At(Anchors::Bottom, {50, 10}, {200, 100}), Rect::MinMax(550, 60, 750, 160)},
      {"whole parent", Spread(), parent},
      {"inset by margins", Spread(Anchors::Stretch, {20, 30}, {-40, -50}), Rect::MinMax(120, 80, 1060, 500)},
      {"strip along the top", Spread(Anchors::TopStretch, {0, -80}, {0, 0}), Rect::MinMax(100, 470, 1100, 550)},
      {"strip down the left", Spread(Anchors::LeftStretch, {0, 0}, {120, 0}), Rect::MinMax(100, 50, 220, 550)},
  };
  for (const auto& c : cases) ExpectRect(c.layout.Resolve(parent), c.expected, c.what);
}

TEST(RectLayoutMath, OffsetsAndPositionSizeDescribeTheSameRectangle) {
  // The pivot is the top-right corner, so offsetMax equals the position and offsetMin is the
  // position less the size: -40 - 380 = -420 and -40 - 80 = -120.
  RectLayout l = At(Anchors::TopRight, {-40, -40}, {380, 80});
  EXPECT_EQ(l.offsetMin().x, -420);
  EXPECT_EQ(l.offsetMin().y, -120);
  EXPECT_EQ(l.offsetMax().x, -40);
  EXPECT_EQ(l.offsetMax().y, -40);
  // Moving one corner keeps the other where it was.
  Rect before = l.Resolve({0, 0, 1920, 1080});
  // With the right edge fixed at 1880 and the left moving to 1420, the width has to grow from 380
  // to 460.
  l.offsetMin({-500, -200});
  Rect after = l.Resolve({0, 0, 1920, 1080});
  EXPECT_NEAR(after.xMax(), before.xMax(), 1e-4f);
  EXPECT_NEAR(after.yMax(), before.yMax(), 1e-4f);
  EXPECT_NEAR(after.xMin(), 1920 - 500, 1e-4f);
  EXPECT_NEAR(after.yMin(), 1080 - 200, 1e-4f);
  // The same rule from the other side: the right edge moves to 1920 while the left stays at 1420.
  l.offsetMax({0, 0});
  EXPECT_NEAR(l.Resolve({0, 0, 1920, 1080}).xMax(), 1920, 1e-4f);
  EXPECT_NEAR(l.Resolve({0, 0, 1920, 1080}).xMin(), 1920 - 500, 1e-4f);
}

TEST_F(UiLayout, ScaleModes_ExpandKeepsTheReferenceInsideEveryWindow) {
  auto* match = MakeCanvas();
  auto* expand = ExpandCanvas();
  auto* shrink = MakeCanvas("Shrink");
  shrink->screenMatchMode = ScreenMatchMode::Shrink;
  for (auto [w, h] : kWindows) {
    Screen::SetSize(w, h);
    // At 2560x600 the ratios are about 1.333 and 0.556, so Expand gives 0.556, Shrink 1.333 and
    // the default match their geometric mean, about 0.861.
    float rw = static_cast<float>(w) / 1920, rh = static_cast<float>(h) / 1080;
    EXPECT_NEAR(expand->ScaleFactor(), std::min(rw, rh), 1e-5f);
    EXPECT_NEAR(shrink->ScaleFactor(), std::max(rw, rh), 1e-5f);
    EXPECT_NEAR(match->ScaleFactor(), std::sqrt(rw * rh), 1e-5f);
    // The size is in canvas units. An 800x600 window at scale 0.4167 shows 1920x1440 units: the
    // spare room goes to the looser axis.
    Vector2 size = expand->size();
    EXPECT_GE(size.x, 1920 - 0.01f) << w << "x" << h;
    EXPECT_GE(size.y, 1080 - 0.01f) << w << "x" << h;
  }
  // Matching the height alone: the width follows the screen's shape.
  match->matchWidthOrHeight = 1;
  Screen::SetSize(2560, 600);
  EXPECT_NEAR(match->size().y, 1080, 1e-2f);
  // A weight of 0 follows the width alone, the opposite end from the 1 set above. The static form
  // takes the window first and the reference second.
  EXPECT_NEAR(Canvas::ScaleFactorFor({2560, 600}, {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0), 2560.0f / 1920,
              1e-5f);
}

TEST_F(UiLayout, CornerControlsStayOnScreenAndApartAtEveryWindowSize) {
  auto* canvas = ExpandCanvas();
  auto* left = Laid<Image>("Left", *canvas, At(Anchors::BottomLeft, {40, 40}, {200, 200}));
  auto* right = Laid<Image>("Right", *canvas, At(Anchors::BottomRight, {-40, 40}, {200, 200}));
  auto* coins = Laid<Text>("Coins", *canvas, At(Anchors::TopRight, {-40, -40}, {380, 80}));
  // At 1920x1080 units the popup spans 360..1560 by 190..890, which clears the left control ending
  // at x 240. Making it much wider would break the overlap check below.
  auto* popup = Laid<Image>("Popup", *canvas, At(Anchors::Center, {0, 0}, {1200, 700}));
  // Both buttons hang from the popup's bottom middle. Their centres are 500 units apart and each
  // is 400 wide, which leaves a gap of 100.
  auto* ok = Laid<Image>("Ok", *popup, At(Anchors::Bottom, {250, 60}, {400, 120}));
  auto* cancel = Laid<Image>("Cancel", *popup, At(Anchors::Bottom, {-250, 60}, {400, 120}));
  // The popup's own buttons are left out because they are meant to overlap it.
  UiElement* all[] = {left, right, coins, popup};
  for (auto [w, h] : kWindows) {
    Screen::SetSize(w, h);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (auto* e : all) EXPECT_TRUE(Inside(e->ScreenRect(), screen)) << e->name() << " at " << at;
    for (auto* a : all)
      for (auto* b : all) {
        // Pairs with the popup are skipped here; its distance from the left control is checked on
        // its own below.
        if (a != b && a != popup && b != popup) {
          EXPECT_FALSE(StrictlyOverlap(a->ScreenRect(), b->ScreenRect())) << at;
        }
      }
    EXPECT_FALSE(StrictlyOverlap(popup->ScreenRect(), left->ScreenRect())) << at;
    EXPECT_TRUE(Inside(ok->ScreenRect(), popup->ScreenRect())) << at;
    EXPECT_FALSE(StrictlyOverlap(ok->ScreenRect(), cancel->ScreenRect())) << at;
    // Corners keep their distance in canvas units; the canvas scales them.
    float s = canvas->ScaleFactor();
    // At 800x600 the scale is 0.4167, so the margin of 40 units becomes about 16.7 pixels and the
    // right edge sits near 783.3.
    EXPECT_NEAR(right->ScreenRect().xMax(), static_cast<float>(w) - 40 * s, 1e-2f);
    EXPECT_NEAR(coins->ScreenRect().yMax(), static_cast<float>(h) - 40 * s, 1e-2f);
  }
}

TEST_F(UiLayout, ChildrenFollowTheirParentAndItsTransform) {
  auto* canvas = ExpandCanvas();
  auto* panel = Laid<Image>("Panel", *canvas, At(Anchors::Center, {0, 0}, {1000, 600}));  // 460..1460, 240..840
  auto* label = Laid<Text>("Label", *panel, Spread(Anchors::Stretch, {10, 10}, {-10, -10}));
  auto* close = Laid<Image>("Close", *panel, At(Anchors::TopRight, {-20, -20}, {100, 100}));
  // The label is the panel's rectangle drawn in by 10 on each side. The close button's top-right
  // corner is (1460 - 20, 840 - 20) = (1440, 820).
  ExpectRect(label->CanvasRect(), Rect::MinMax(470, 250, 1450, 830));
  ExpectRect(close->CanvasRect(), Rect::MinMax(1340, 720, 1440, 820));

  // Growing the panel from its centre grows its children with it.
  panel->transform().localScale({0.5f, 0.5f, 1});
  // Each corner moves halfway to the panel's pivot at (960, 540). The close button's left edge
  // goes from 1340 to 960 + 380 / 2 = 1150.
  ExpectRect(panel->CanvasRect(), Rect::MinMax(710, 390, 1210, 690));
  ExpectRect(close->CanvasRect(), Rect::MinMax(1150, 630, 1200, 680));
  // Put back to full size because the label is measured again further down.
  panel->transform().localScale({1, 1, 1});

  // A mirrored button flips about its pivot, here its left edge.
  auto* flip = Laid<Image>("Flip", *canvas, At(Anchors::BottomLeft, {100, 100}, {200, 100}));
  flip->transform().localScale({-1, 1, 1});
  // 100..300 mirrored about x = 100 becomes -100..100. The rectangle still has its minimum below
  // its maximum, and it is not clipped to the canvas.
  ExpectRect(flip->CanvasRect(), Rect::MinMax(-100, 100, 100, 200));

  // Anchors on the canvas itself change nothing: the canvas is the screen.
  Place(canvas->gameObject(), Anchors::Center, {0, 0}, {10, 10});
  ExpectRect(label->CanvasRect(), Rect::MinMax(470, 250, 1450, 830));

  // An element without anchors inside an anchored parent keeps its own rect.
  auto* legacy = Make<Image>("Legacy", *panel, {0, 0, 50, 50});
  // Its rect is read in canvas units, not from the panel's corner at (460, 240).
  ExpectRect(legacy->CanvasRect(), {0, 0, 50, 50});
}

TEST_F(UiLayout, Stretch_FollowsTheWindowShape) {
  auto* canvas = ExpandCanvas();
  auto* background = Laid<Image>("Background", *canvas, Spread());
  auto* bar = Laid<Image>("TopBar", *canvas, Spread(Anchors::TopStretch, {0, -100}, {0, 0}));
  for (auto [w, h] : kWindows) {
    // The elements were laid out before this size was set, so their rectangles must follow the
    // screen without being placed again.
    Screen::SetSize(w, h);
    ExpectRect(background->ScreenRect(), {0, 0, static_cast<float>(w), static_cast<float>(h)});
    Rect r = bar->ScreenRect();
    EXPECT_NEAR(r.width, static_cast<float>(w), 1e-2f);
    EXPECT_NEAR(r.yMax(), static_cast<float>(h), 1e-2f);
    EXPECT_NEAR(r.height, 100 * canvas->ScaleFactor(), 1e-2f);
  }
}

TEST_F(UiLayout, ATouchLandsOnTheControlDrawnUnderIt) {
  auto* canvas = ExpandCanvas();
  auto* a = Laid<Image>("A", *canvas, At(Anchors::BottomLeft, {40, 40}, {200, 200}));
  // A ends at 240 and B starts at 260. Even at the smallest scale here, 0.4167, the gap is about 8
  // pixels, enough for the midpoint to miss both.
  auto* b = Laid<Image>("B", *canvas, At(Anchors::BottomLeft, {260, 40}, {200, 200}));
  auto* turned = Laid<Image>("Turned", *canvas, At(Anchors::Center, {0, 0}, {400, 40}));
  turned->transform().localEulerAngles({0, 0, 45});
  for (auto [w, h] : kWindows) {
    Screen::SetSize(w, h);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    for (UiElement* e : {static_cast<UiElement*>(a), static_cast<UiElement*>(b)}) {
      Vector2 k[4];
      e->GetScreenCorners(k);
      // Corners 0 and 2 are diagonal opposites, so their mean is the centre.
      Vector2 centre = (k[0] + k[2]) * 0.5f;
      EXPECT_EQ(EventSystem::Hit(centre), &e->gameObject()) << e->name() << " at " << at;
      // Just inside the drawn corners still hits, just outside does not.
      EXPECT_EQ(EventSystem::Hit(k[0] + Vector2{0.5f, 0.5f}), &e->gameObject()) << at;
    }
    // Between the two buttons there is nothing.
    Rect ra = a->ScreenRect(), rb = b->ScreenRect();
    EXPECT_EQ(EventSystem::Hit({(ra.xMax() + rb.xMin()) * 0.5f, ra.center().y}), nullptr) << at;
    // A turned bar is hit along its length, not in the empty corners of its bounds.
    Rect bounds = turned->ScreenRect();
    EXPECT_EQ(EventSystem::Hit(bounds.center()), &turned->gameObject()) << at;
    // At 45 degrees the bar runs from lower left to upper right, so the upper-left corner of its
    // bounds is far from the drawn shape.
    EXPECT_EQ(EventSystem::Hit({bounds.xMin() + 2, bounds.yMax() - 2}), nullptr) << at;
  }
}

namespace {

// Records the last event delivered to it, so the test can tell a delivered release from the event
// system's own record in IsHeld.
class HoldButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool held = false;
  void OnPointerDown(const PointerEventData&) override { held = true; }
  void OnPointerUp(const PointerEventData&) override { held = false; }
};

}  // namespace

TEST_F(UiLayout, HeldButtonsAreKnownAndFocusLossLetsTheMouseGoButNotAScript) {
  auto* canvas = ExpandCanvas();
  auto* gas = Laid<Image>("Gas", *canvas, At(Anchors::BottomRight, {-40, 40}, {200, 200}));
  auto* brake = Laid<Image>("Brake", *canvas, At(Anchors::BottomLeft, {40, 40}, {200, 200}));
  auto* gasButton = gas->gameObject().AddComponent<HoldButton>();
  auto* brakeButton = brake->gameObject().AddComponent<HoldButton>();
  Frames(1);
  EXPECT_FALSE(EventSystem::IsHeld(gas->gameObject()));

  // The gas is pressed by the mouse at a screen point and the brake by naming its object, which
  // gives two kinds of press to release separately.
  EventSystem::PointerDown(EventSystem::kMousePointer, gas->ScreenRect().center());
  ASSERT_EQ(EventSystem::Press(brake->gameObject()), "");
  EXPECT_TRUE(EventSystem::IsHeld(gas->gameObject()));
  EXPECT_TRUE(EventSystem::IsHeld(brake->gameObject()));
  EXPECT_TRUE(gasButton->held);

  EventSystem::ReleaseAll();
  EXPECT_FALSE(gasButton->held) << "the press got its up";
  EXPECT_FALSE(EventSystem::IsHeld(gas->gameObject()));
  EXPECT_TRUE(brakeButton->held) << "a script's press is its own";
  // ReleaseAll left this press standing, so it takes a Release of the same object to end it.
  EXPECT_EQ(EventSystem::Release(brake->gameObject()), "");
  EXPECT_FALSE(EventSystem::IsHeld(brake->gameObject()));
}
