// Where the banners and the full-screen ad card sit: on screen at every
// window size, never over the frame-rate readout; the UI beside them.
#include "UiTestScene.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/AdService.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include <algorithm>

using namespace kick;

namespace {

class UiOverlayLayout : public test::UiTest {};

const Vector2 kWindows[] = {{800, 600}, {1024, 1024}, {1280, 720}, {1920, 1080}, {2560, 600}};

bool Inside(const Rect& r, Vector2 screen) {
  return r.xMin() >= -0.01f && r.yMin() >= -0.01f && r.xMax() <= screen.x + 0.01f && r.yMax() <= screen.y + 0.01f;
}
bool StrictlyOverlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
AdScreenState::Strip Strip(int position, AdFormat format = AdFormat::Banner) {
  AdScreenState::Strip s;
  s.position = position;
  s.format = format;
  return s;
}

}  // namespace

TEST_F(UiOverlayLayout, BannersMakeWayForTheReadout) {
  for (Vector2 screen : kWindows) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const std::string at = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    auto keep = OverlayLayout::KeepClear(screen);
    ASSERT_EQ(keep.size(), 1u) << "the readout";
    for (int position = 0; position <= 8; ++position) {
      auto boxes = OverlayLayout::Strips({Strip(position)}, screen, keep);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(Inside(boxes[0], screen)) << "position " << position << " at " << at;
      EXPECT_FALSE(StrictlyOverlap(boxes[0], keep[0])) << "position " << position << " at " << at;
    }
    // A strip nothing is in the way of stays on its edge.
    auto bottom = OverlayLayout::Strips({Strip(7)}, screen, keep);
    EXPECT_NEAR(bottom[0].yMin(), 0, 1e-3f) << at;
    EXPECT_NEAR(bottom[0].center().x, screen.x / 2, 1e-3f) << at;
  }
}

// Banners take their margins as a phone's notch does: the safe area loses
// the band along each banner's edge, across the whole screen, and nothing
// else (a medium rectangle, a banner in the very centre, takes none).
TEST_F(UiOverlayLayout, SafeArea_LosesTheBandOfEachEdgeBanner) {
  for (Vector2 screen : kWindows) {
    const std::string at = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    const auto strips = std::vector<AdScreenState::Strip>{Strip(0), Strip(2), Strip(7), Strip(6, AdFormat::Mrec), Strip(3)};
    const Rect safe = OverlayLayout::SafeAreaFor(strips, screen);
    const auto boxes = OverlayLayout::Strips(strips, screen, OverlayLayout::KeepClear(screen));
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(StrictlyOverlap(boxes[i], safe)) << "banner " << i << " at " << at;
    EXPECT_NEAR(safe.xMin(), 0, 1e-3f) << at;
    EXPECT_NEAR(safe.xMax(), screen.x, 1e-3f) << at;
    EXPECT_NEAR(safe.yMin(), boxes[2].yMax() + 4, 1e-3f) << "just above the bottom banner at " << at;
    EXPECT_NEAR(safe.yMax(), std::min(boxes[0].yMin(), boxes[1].yMin()) - 4, 1e-3f) << "just below the top ones at " << at;
    const Rect none = OverlayLayout::SafeAreaFor({Strip(6, AdFormat::Mrec), Strip(3)}, screen);
    EXPECT_EQ(none.width, screen.x);
    EXPECT_EQ(none.height, screen.y);
  }
}

// With the game's two top banners up, a canvas lays its pieces out beside
// them: the coins in the top-right corner come down below the banner, a
// background still covers the whole window, and the reference still fits.
TEST_F(UiOverlayLayout, TheUiLaysOutBesideTheBannersShowing) {
  Services::ResetToDefaults();
  ASSERT_EQ(Services::Configure("ads.latency", "0"), "");
  auto& ads = Services::Ads();
  ads.Initialize("key", nullptr);
  Frames(2);
  ads.CreateBanner(AdFormat::Banner, "left", 0);
  ads.CreateBanner(AdFormat::Banner, "right", 2);
  ads.ShowBanner("left");
  ads.ShowBanner("right");
  Frames(3);
  ASSERT_EQ(Services::Screen().strips.size(), 2u);

  auto* canvas = MakeCanvas();
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  auto* coinsObject = GameObject::Create("Coins", &canvas->transform());
  Place(*coinsObject, Anchors::TopRight, {-40, -40}, {380, 80});
  auto* coins = coinsObject->AddComponent<Text>();
  coins->text("100");
  auto* backObject = GameObject::Create("Background", &canvas->transform());
  Stretch(*backObject);
  auto* back = backObject->AddComponent<Image>();
  for (Vector2 screen : kWindows) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Frames(1);
    const std::string at = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    for (const Rect& banner : OverlayLayout::VisibleStrips(screen))
      EXPECT_FALSE(StrictlyOverlap(banner, coins->ScreenRect())) << at;
    EXPECT_TRUE(Inside(coins->ScreenRect(), screen)) << at;
    const Rect b = back->ScreenRect();
    EXPECT_NEAR(b.xMin(), 0, 0.5f) << at;
    EXPECT_NEAR(b.yMin(), 0, 0.5f) << at;
    EXPECT_NEAR(b.xMax(), screen.x, 0.5f) << at;
    EXPECT_NEAR(b.yMax(), screen.y, 0.5f) << at;
    const Rect safe = canvas->ScreenToCanvas(OverlayLayout::SafeArea(screen));
    EXPECT_GE(safe.width, 1920 - 0.5f) << at;
    EXPECT_GE(safe.height, 1080 - 0.5f) << at;
  }
  Services::ResetToDefaults();
}

TEST_F(UiOverlayLayout, TwoStripsAtOnePlaceStackInsteadOfCovering) {
  Vector2 screen{1920, 1080};
  auto boxes = OverlayLayout::Strips({Strip(7), Strip(7)}, screen, {});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(StrictlyOverlap(boxes[0], boxes[1]));
  EXPECT_GT(boxes[1].yMin(), boxes[0].yMax() - 1e-3f);
}

TEST_F(UiOverlayLayout, FullScreenCardFitsEveryWindow) {
  for (Vector2 screen : kWindows) {
    auto card = OverlayLayout::FullScreenCard(screen);
    const Rect parts[] = {card.title, card.detail, card.countdown, card.close};
    for (const Rect& r : parts) EXPECT_TRUE(Inside(r, screen)) << screen.x << "x" << screen.y;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(StrictlyOverlap(parts[i], parts[j])) << screen.x << "x" << screen.y;
    EXPECT_GT(card.close.width, 30) << "a close button a finger can find";
  }
}
