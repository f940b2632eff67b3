// Where the banners and the full-screen ad card sit: on screen at every
// window size, never over the frame-rate readout or a currency label.
#include "UiTestScene.h"
#include "platform/ui/OverlayLayout.h"
#include "platform/ui/RectTransform.h"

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

TEST_F(UiOverlayLayout, BannersMakeWayForTheReadoutAndTheCurrencyLabels) {
  // The menu's coin label in the top-right corner, kept clear of banners.
  auto* canvas = MakeCanvas();
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  auto* g = GameObject::Create("Coins", &canvas->transform());
  Place(*g, Anchors::TopRight, {-40, -40}, {380, 80});
  auto* coins = g->AddComponent<Text>();
  coins->keepClearOfBanners = true;
  auto* other = Make<Text>("Title", *canvas, {0, 0, 100, 100});  // not marked: banners may cover it
  (void)other;

  for (Vector2 screen : kWindows) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    const std::string at = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    auto keep = OverlayLayout::KeepClear(screen);
    ASSERT_EQ(keep.size(), 2u) << "the readout and the coins";
    for (int position = 0; position <= 8; ++position) {
      auto boxes = OverlayLayout::Strips({Strip(position)}, screen, keep);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(Inside(boxes[0], screen)) << "position " << position << " at " << at;
      for (const Rect& k : keep) EXPECT_FALSE(StrictlyOverlap(boxes[0], k)) << "position " << position << " at " << at;
    }
    // The game's default pair, top left and top right, plus the medium rectangle.
    auto boxes = OverlayLayout::Strips({Strip(0), Strip(2), Strip(6, AdFormat::Mrec)}, screen, keep);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(Inside(boxes[i], screen)) << at;
      for (const Rect& k : keep) EXPECT_FALSE(StrictlyOverlap(boxes[i], k)) << at;
      for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(StrictlyOverlap(boxes[i], boxes[j])) << at;
    }
    // A strip nothing is in the way of stays on its edge.
    auto bottom = OverlayLayout::Strips({Strip(7)}, screen, keep);
    EXPECT_NEAR(bottom[0].yMin(), 0, 1e-3f) << at;
    EXPECT_NEAR(bottom[0].center().x, screen.x / 2, 1e-3f) << at;
  }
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
