#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/RestToScreen.h"
#include "platform/ui/TextLayout.h"

using namespace kick;

namespace {

// A font whose every character is half its size wide and whose lines are 1.25 sizes apart.
const FontMeasures kMono{[](std::string_view s, float size) { return static_cast<float>(s.size()) * size * 0.5f; },
                         [](float size) { return size * 1.25f; }};

TEST(TextLayout, WrapsTruncatesOverflowsAndFitsAsItsModesSay) {
  using H = HorizontalWrapMode;
  using V = VerticalWrapMode;
  struct Case {
    const char* what;
    const char* text;
    float w, h;
    TextLayoutSettings s;
    std::vector<std::string> lines;
    float size;
  };
  auto settings = [](float size, H hm, V vm, bool fit = false, float lo = 10, float hi = 40) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.horizontalOverflow = hm;
    s.verticalOverflow = vm;
    s.bestFit = fit;
    s.minSize = lo;
    s.maxSize = hi;
    return s;
  };
  // At size 20 a character is 10 wide and a line 25 high.
  const Case cases[] = {
      {"fits on one line", "Ready", 100, 30, settings(20, H::Wrap, V::Overflow), {"Ready"}, 20},
      {"wraps at spaces", "Ride two km", 100, 100, settings(20, H::Wrap, V::Overflow), {"Ride two", "km"}, 20},
      {"keeps its own line breaks", "A\nB C", 100, 100, settings(20, H::Wrap, V::Overflow), {"A", "B C"}, 20},
      {"breaks a word wider than the box", "Supercalifragilistic", 100, 100, settings(20, H::Wrap, V::Overflow),
       {"Supercalif", "ragilistic"}, 20},
      {"overflows across when asked", "Ride two km", 100, 100, settings(20, H::Overflow, V::Overflow),
       {"Ride two km"}, 20},
      {"truncates the lines below the box", "one two three four", 50, 60, settings(20, H::Wrap, V::Truncate),
       {"one", "two"}, 20},
      {"spills below the box by default", "one two three four", 50, 60, settings(20, H::Wrap, V::Overflow),
       {"one", "two", "three", "four"}, 20},
      {"best fit grows to the largest size that fits", "Go", 200, 50, settings(20, H::Wrap, V::Truncate, true), {"Go"},
       40},
      // At 21 it would take three lines of 26.25 in a box 50 high.
      {"best fit shrinks a long label onto its lines", "Hold a wheelie for 5 seconds", 140, 50,
       settings(36, H::Wrap, V::Truncate, true), {"Hold a wheelie", "for 5 seconds"}, 20},
      {"best fit stops at its smallest size", "Hold a wheelie for 5 seconds", 20, 10,
       settings(36, H::Wrap, V::Overflow, true, 12, 30),
       {"Hol", "d a", "whe", "eli", "e", "for", "5", "sec", "ond", "s"}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LaidOutText t = LayoutText(c.text, c.w, c.h, c.s, kMono);
    EXPECT_EQ(t.lines, c.lines);
    EXPECT_FLOAT_EQ(t.fontSize, c.size);
    EXPECT_FLOAT_EQ(t.lineHeight, c.size * 1.25f);
  }
}

TEST(TextLayout, BreaksBetweenCharactersNeverInsideOne) {
  // "é" is two bytes: a line never ends between them.
  LaidOutText t = LayoutText("ééééé", 20, 100, TextLayoutSettings{}, kMono);
  for (auto& line : t.lines) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.size() % 2, 0u) << line;
  }
}

class UiTextTransform : public test::UiTest {};

// What a front end draws a label with: its rest box carried by its transforms.
TEST_F(UiTextTransform, ALabelScalesAndTurnsWithTheTransformsAboveIt) {
  Canvas* canvas = MakeCanvas();
  auto* popup = Make<Image>("Popup", *canvas, {660, 340, 600, 400});
  auto* label = Make<Text>("Label", *popup, {700, 500, 520, 80});

  popup->transform().localScale(Vector3::Zero());
  EXPECT_TRUE(RestToScreen(*label).Flat());  // a popup growing from nothing shows no text yet

  popup->transform().localScale(Vector3{0.5f, 0.5f, 1});
  RestToScreen half(*label);
  EXPECT_FALSE(half.Flat());
  EXPECT_NEAR(half.axisY.Magnitude(), 0.5f, 1e-5);  // glyphs half their size
  Vector2 centre = half({960, 540});  // the popup's pivot stays put
  EXPECT_NEAR(centre.x, 960, 1e-3);
  EXPECT_NEAR(centre.y, 540, 1e-3);

  popup->transform().localScale(Vector3::One());
  label->transform().localEulerAngles({0, 0, 90});
  RestToScreen turned(*label);
  EXPECT_NEAR(turned.axisX.x, 0, 1e-5);  // the text's baseline runs up the screen
  EXPECT_NEAR(turned.axisX.y, 1, 1e-5);
}

}  // namespace
