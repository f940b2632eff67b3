#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace {

class ScrollView : public test::MenuTest {};

// The profile's country list: ten countries in a view that shows four.
TEST_F(ScrollView, TheCountryListScrollsWithinItsItemsAndClipsTheRest) {
  LoadMenu(1);
  Tap("countryFlagButton");
  auto* view = Obj("flagScrollView")->GetComponent<ScrollRect>();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->offset(), 0);
  EXPECT_GT(view->MaxOffset(), 400);
  auto shown = [](int i) { return Obj("flagButtons" + std::to_string(i))->GetComponent<Button>()->enabled(); };
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(3));
  EXPECT_FALSE(shown(4));  // below the viewport: neither drawn nor tapped
  EXPECT_NE(EventSystem::Tap(*Obj("flagButtons8")), "");

  // Dragging up brings the lower countries in; the content stops at its end.
  ASSERT_EQ(EventSystem::Drag(*Obj("flagButtons2"), {0, 2000}), "");
  EXPECT_FLOAT_EQ(view->offset(), view->MaxOffset());
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(9));
  Tap("flagButtons9");
  EXPECT_EQ(Obj("countryFlagButtonText")->GetComponent<Text>()->text(), "Italy");
  EXPECT_FALSE(Active("flagScrollView"));

  // The wheel scrolls back while the mouse is over the list.
  Tap("countryFlagButton");
  Vector2 centre = Obj("flagScrollView")->GetComponent<ScrollRect>()->ScreenCenter();
  Input::SetMousePosition(centre);
  Input::AddScroll(30);
  Frames(2);
  EXPECT_FLOAT_EQ(view->offset(), 0);
  EXPECT_TRUE(shown(0));
}

}  // namespace
