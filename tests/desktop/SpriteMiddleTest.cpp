// Which sliced sprites' middles the renderer may draw as a shaded quad
// instead of sampling the picture: only a middle that is one colour across
// each row and changes evenly up it, so the picture is the same either way.
#include <gtest/gtest.h>

#include <functional>

#include "app/desktop/SpritePixels.h"

using namespace kick::desktop;

namespace {

SpritePixels Picture(int w, int h, const std::function<int(int x, int y)>& grey) {
  SpritePixels p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) p.rgba.push_back(static_cast<unsigned char>(c == 3 ? 255 : grey(x, y)));
  return p;
}

TEST(SpriteMiddle, OnlyAnEvenRampIsDrawnWithoutThePicture) {
  struct Case {
    const char* what;
    std::function<int(int, int)> grey;  // on a 32x32 picture, borders 8
    bool ramp;
  };
  const Case cases[] = {
      {"flat", [](int, int) { return 200; }, true},
      {"lit from above", [](int, int y) { return 120 + 4 * y; }, true},
      {"a rim in the border only", [](int x, int y) { return x < 4 || y < 4 ? 40 : 150 + y; }, true},
      {"a step half way up", [](int, int y) { return y < 16 ? 150 : 210; }, false},
      {"a stripe across", [](int x, int) { return x == 15 ? 0 : 180; }, false},
      {"curving", [](int, int y) { return 100 + y * y / 4; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpritePixels p = Picture(32, 32, c.grey);
    MiddleRamp ramp;
    ASSERT_EQ(FindMiddleRamp(p, 8, 8, 8, 8, ramp), c.ramp);
    if (c.ramp) {
      EXPECT_NEAR(ramp.bottom[0], static_cast<float>(c.grey(8, 8)) / 255, 1e-4f);
      EXPECT_NEAR(ramp.top[0], static_cast<float>(c.grey(8, 23)) / 255, 1e-4f);
      EXPECT_FLOAT_EQ(ramp.top[3], 1.0f);
    }
  }
  // Borders that leave no middle give none.
  MiddleRamp ramp;
  EXPECT_FALSE(FindMiddleRamp(Picture(16, 16, [](int, int) { return 9; }), 8, 8, 8, 8, ramp));
}

}  // namespace
