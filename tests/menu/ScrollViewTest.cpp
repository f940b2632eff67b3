#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClipping.h"

using namespace kick;

namespace {

class ScrollView : public test::MenuTest {
 protected:
  // A finger put down and lifted at a screen point, as a player taps.
  static void FingerTap(Vector2 screen) {
    EventSystem::PointerDown(7, screen);
    EventSystem::PointerUp(7, screen);
  }
  static bool Shown(int i) {
    return !FullyClipped(*Obj("flagButtons" + std::to_string(i))->GetComponent<Image>());
  }
};

// The profile's country list: ten countries in a view that shows about four.
TEST_F(ScrollView, TheCountryListScrollsWithinItsItemsAndClipsTheRest) {
  LoadMenu(1);
  Tap("countryFlagButton");
  auto* view = Obj("flagScrollView")->GetComponent<ScrollRect>();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->offset(), 0);
  EXPECT_GT(view->MaxOffset(), 400);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(3));  // cut at the viewport's bottom edge
  EXPECT_FALSE(Shown(4));
  // A finger on a row below the viewport lands on whatever lies under the list there.
  FingerTap(Obj("flagButtons8")->GetComponent<Image>()->ScreenCenter());
  Frames(1);
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Select Country");
  // A script taps as a finger would: a row on the screen but clipped away is not reached.
  EXPECT_EQ(EventSystem::Tap(*Obj("flagButtons4")), "flagButtons4 is clipped out of sight at its centre");
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Select Country");

  // Dragging up brings the lower countries in; the content stops at its end.
  ASSERT_EQ(EventSystem::Drag(*Obj("flagButtons2"), {0, 2000}), "");
  EXPECT_FLOAT_EQ(view->offset(), view->MaxOffset());
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(9));
  FingerTap(Obj("flagButtons9")->GetComponent<Image>()->ScreenCenter());
  Frames(1);
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Italy");
  EXPECT_FALSE(Active("flagScrollView"));

  // The wheel scrolls back while the mouse is over the list.
  Tap("countryFlagButton");
  Vector2 centre = Obj("flagScrollView")->GetComponent<ScrollRect>()->ScreenCenter();
  Input::SetMousePosition(centre);
  Input::AddScroll(30);
  Frames(2);
  EXPECT_FLOAT_EQ(view->offset(), 0);
  EXPECT_TRUE(Shown(0));
}

// A row cut by the viewport's bottom edge answers only on its visible part.
TEST_F(ScrollView, AHalfShownCountryIsTappedOnlyOnItsVisiblePart) {
  LoadMenu(1);
  Tap("countryFlagButton");
  auto* view = Obj("flagScrollView")->GetComponent<ScrollRect>();
  view->offset(40);  // half of a row's 80 units
  Rect viewport = view->ScreenRect();
  Rect row = Obj("flagButtons4")->GetComponent<Image>()->ScreenRect();
  ASSERT_LT(row.yMin(), viewport.yMin());
  ASSERT_GT(row.yMax(), viewport.yMin());
  FingerTap({row.center().x, (row.yMin() + viewport.yMin()) * 0.5f});  // the hidden part
  Frames(1);
  EXPECT_TRUE(Active("flagScrollView"));
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Select Country");
  FingerTap({row.center().x, (row.yMax() + viewport.yMin()) * 0.5f});  // the visible part
  Frames(1);
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Brazil");
}

}  // namespace
