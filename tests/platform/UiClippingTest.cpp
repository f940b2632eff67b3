/*
 * Checks that nested rectangular masks limit both what is drawn and what a tap can reach. The
 * tests build one canvas with a masking outer image, an inner image that may mask too, and a
 * button below it. Drawing is judged by asking for the clip directly, taps by sending pointer
 * events and reading a click counter that the button's listener raises. That counter belongs to
 * the fixture, so it has to be reset between cases.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace kick;

namespace {

class UiClipping : public test::UiTest {
 protected:
  // A viewport masking its children, with an optional inner mask, on one canvas.
  struct Scene {
    Image* outer;
    Image* inner;
    Button* button;
  };
  // The rectangles are all in canvas units, not relative to the parent; nesting decides which
  // masks apply, not where things sit. The button shares its object with an image, which gives it
  // the area that is drawn and tapped.
  Scene Build(Rect outerRect, Rect innerRect, Rect buttonRect, bool innerMasks) {
    Canvas* canvas = MakeCanvas();
    auto* outer = Make<Image>("Outer", *canvas, outerRect);
    outer->gameObject().AddComponent<RectMask2D>();
    auto* inner = Make<Image>("Inner", *outer, innerRect);
    if (innerMasks) inner->gameObject().AddComponent<RectMask2D>();
    auto* button = Make<Image>("Button", *inner, buttonRect)->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    return {outer, inner, button};
  }
  void FingerTap(Vector2 p) {
    EventSystem::PointerDown(3, p);
    EventSystem::PointerUp(3, p);
  }
  int clicks = 0;
};

// At the reference resolution, canvas units are screen pixels.
TEST_F(UiClipping, ClipsDrawingAndTapsToTheOverlapOfNestedMasks) {
  struct Case {
    const char* what;
    Rect inner;
    bool innerMasks;
    Rect button;
    bool drawn;
    Vector2 tap;
    bool clicked;
  };
  const Rect outer{100, 100, 400, 300};
  // With both masks on, the outer spans 100..500 by 100..400 and the inner 300..700 by 250..550,
  // so 300..500 by 250..400 is left. A tap at (320, 270) gets through; (260, 210) is on the button
  // and in the outer mask but misses the inner one.
  const Case cases[] = {
      {"wholly inside", {100, 100, 400, 300}, false, {150, 150, 100, 50}, true, {200, 175}, true},
      {"below the viewport", {100, 100, 400, 300}, false, {150, 20, 100, 50}, false, {200, 45}, false},
      {"half out, tapped on the visible half", {100, 100, 400, 300}, false, {150, 75, 100, 50}, true, {200, 110}, true},
      {"half out, tapped on the hidden half", {100, 100, 400, 300}, false, {150, 75, 100, 50}, true, {200, 90}, false},
      {"touching the edge from outside", {100, 100, 400, 300}, false, {150, 50, 100, 50}, false, {200, 100}, true},
      {"inside the outer mask, outside the inner one", {100, 100, 200, 300}, true, {350, 150, 100, 50}, false,
       {400, 175}, false},
      {"across both masks' shared corner", {300, 250, 400, 300}, true, {250, 200, 100, 100}, true, {320, 270}, true},
      {"in the outer mask where the inner does not reach", {300, 250, 400, 300}, true, {250, 200, 100, 100}, true,
       {260, 210}, false},
      {"an inner element that does not mask", {300, 250, 400, 300}, false, {250, 200, 100, 100}, true, {260, 210},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    Scene s = Build(outer, c.inner, c.button, c.innerMasks);
    auto* image = s.button->GetComponent<Image>();
    // A button that merely touches the edge shares no area with the mask and is not drawn, yet a
    // tap exactly on that edge still counts.
    EXPECT_EQ(!FullyClipped(*image), c.drawn);
    FingerTap(c.tap);
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    // Removed at once, or the next case's tap could land on this case's button.
    Engine::Get().DestroyImmediate(&s.outer->canvas()->gameObject());
  }
}

TEST_F(UiClipping, TheClipFollowsTheMaskAsItMovesAndStopsWhenDisabled) {
  Scene s = Build({100, 100, 400, 300}, {100, 100, 400, 300}, {150, 420, 100, 50}, false);
  auto* image = s.button->GetComponent<Image>();
  EXPECT_TRUE(FullyClipped(*image));
  auto clip = ClipRectFor(*image);
  ASSERT_TRUE(clip.has_value());
  // The clip is the mask's own area and does not depend on where the content lies. The button
  // starts at y = 420, above the top edge at 400.
  EXPECT_EQ(*clip, (Rect{100, 100, 400, 300}));

  // The content moved down into the viewport, as a scroll view moves it.
  s.inner->transform().localPosition(Vector3{0, -200, 0});
  EXPECT_FALSE(FullyClipped(*image));
  // Moved down by 200, the button spans y = 220..270, so this is its middle.
  FingerTap({200, 245});
  EXPECT_EQ(clicks, 1);

  s.inner->transform().localPosition(Vector3{0, 0, 0});
  s.outer->GetComponent<RectMask2D>()->enabled(false);
  // A disabled mask gives no clip at all, not an empty one: the button is back above the viewport
  // and still counts as visible.
  EXPECT_FALSE(ClipRectFor(*image).has_value());
  EXPECT_FALSE(FullyClipped(*image));
}

}  // namespace
