// The daily spin wheel.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/MainMenuManager.h"
#include "menu/SpinWheelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent::mainmenu {

namespace {

// "20 Video Coins": the reward's name, as its sprite and its message have it.
std::string RewardName(const char* amount, const char* kind) {
  std::string name = std::string(amount) + " " + kind;
  std::replace(name.begin(), name.end(), '\n', ' ');
  return name;
}

}  // namespace

void BuildSpinWheel(Built& m) {
  auto* panel = menucontent::Panel("SpinWheelPanel", m.root, {0, 0, 1920, 1080}, Color{0.07f, 0.05f, 0.12f, 1});
  m.menu->SpinWheelPanel = panel;
  Transform* p = &panel->transform();
  auto* wheel = panel->AddComponent<SpinWheelManager>();
  content::Label("SpinTitle", p, {560, 940, 800, 100}, "SPIN THE WHEEL", 64, kGold);
  // The wheel: a rim, one wedge per reward from halfway to its neighbour on
  // either side, each with its currency's icon and its amount, read upright
  // when the segment stands under the pointer. Everything that turns is laid
  // over the whole disc, so it turns about the disc's centre at any window shape.
  const Rect wheelBox{600, 180, 720, 720};
  auto round = [](GameObject* g) {
    Image* i = g->GetComponent<Image>();
    i->sprite = "WheelDisc";
    i->type = Image::Type::Simple;
    i->shadow = 0;
    i->raycastTarget = false;
    return i;
  };
  round(content::Panel("wheelShadow", p, {wheelBox.x - 22, wheelBox.y - 34, wheelBox.width + 44, wheelBox.height + 44},
                       Color{0, 0, 0, 0.45f}));
  round(content::Panel("wheelRim", p, {wheelBox.x - 16, wheelBox.y - 16, wheelBox.width + 32, wheelBox.height + 32}, kGold));
  auto* disc = content::Panel("wheelTransform", p, wheelBox, Color{0.12f, 0.1f, 0.18f, 1});
  round(disc);
  wheel->wheelTransform = disc;
  struct Seg {
    float angle;
    const char* amount;
    const char* kind;
    Color color;
    const char* icon;
  };
  // In the order of their angles: each one's wedge reaches halfway to the next.
  const Seg kSegs[] = {{0, "20", "Diamonds", {0.3f, 0.7f, 1, 1}, "IconDiamond"},
                       {40, "1000", "Coins", {0.98f, 0.69f, 0.2f, 1}, "IconCoin"},
                       {90, "20", "Video\nCoins", {0.8f, 0.3f, 0.8f, 1}, "IconVideoCoin"},
                       {135, "500", "Coins", {0.95f, 0.85f, 0.3f, 1}, "IconCoin"},
                       {178, "5", "Video\nCoins", {0.6f, 0.3f, 0.9f, 1}, "IconVideoCoin"},
                       {270, "10", "Diamonds", {0.2f, 0.5f, 0.9f, 1}, "IconDiamond"}};
  const int count = static_cast<int>(std::size(kSegs));
  for (int i = 0; i < count; ++i) {
    const Seg& s = kSegs[i];
    const Seg& prev = kSegs[(i + count - 1) % count];
    const Seg& next = kSegs[(i + 1) % count];
    const float from = s.angle - std::fmod(s.angle - prev.angle + 360.0f, 360.0f) * 0.5f;
    const float to = s.angle + std::fmod(next.angle - s.angle + 360.0f, 360.0f) * 0.5f;
    const std::string text = RewardName(s.amount, s.kind);
    auto* wedgeTurn = content::Group(text + "Wedge", &disc->transform(), Spread());
    wedgeTurn->transform().localEulerAngles({0, 0, -from});
    auto* wedge = content::Panel(text + "Tile", &wedgeTurn->transform(), Spread(), s.color)->GetComponent<Image>();
    wedge->sprite = "WheelDisc";
    wedge->type = Image::Type::Filled;
    wedge->fillMethod = Image::FillMethod::Radial360;
    wedge->fillOrigin = 2;  // from the top, clockwise, as the angles go
    wedge->fillClockwise = true;
    wedge->fillAmount((to - from) / 360.0f - 0.006f);  // a hairline of the disc between wedges
    wedge->raycastTarget = false;
    wheel->rewardEntries.push_back({s.angle, std::string("Reward_") + text, 0, text});
  }
  // The amount over every wedge out by the rim, where the wedge is widest, and its currency's icon inside it.
  for (const Seg& s : kSegs) {
    const std::string text = RewardName(s.amount, s.kind);
    // Each segment sits where the pointer (at the top) meets it when the wheel stands at its angle.
    auto* seg = content::Group(std::string("Segment") + std::to_string(static_cast<int>(s.angle)), &disc->transform(), Spread());
    seg->transform().localEulerAngles({0, 0, -s.angle});
    Image* icon = content::Panel(text + "Icon", &seg->transform(), At(Anchors::Center, {0, 176}, {88, 88}), Color::White())
                      ->GetComponent<Image>();
    icon->sprite = s.icon;
    icon->type = Image::Type::Simple;
    icon->preserveAspect = true;
    icon->shadow = 0;
    icon->raycastTarget = false;
    // Boxes narrow enough that neighbours' never meet, even 40 degrees apart.
    auto* amount = content::Label(text + "Label", &seg->transform(), At(Anchors::Center, {0, 270}, {124, 72}), s.amount, 52,
                                  Color{0.06f, 0.06f, 0.1f, 1});
    amount->raycastTarget = false;
  }
  Image* hub = round(content::Panel("wheelHub", &disc->transform(), At(Anchors::Center, {0, 0}, {120, 120}), kGold));
  (void)hub;
  // The pointer: a red diamond over the rim, its tip on the segment that pays.
  const Vector2 centre = wheelBox.center();
  auto* pointer = content::Panel("Pointer", p, {centre.x - 30, wheelBox.yMax() - 25, 60, 60}, Color{1, 0.2f, 0.2f, 1});
  pointer->transform().localEulerAngles({0, 0, 45});
  wheel->spinButton = Btn("spinButton", p, {1400, 420, 360, 140}, "SPIN", nullptr, kGreen);
  wheel->adIcon = content::Panel("adIcon", &wheel->spinButton->transform(), {1700, 500, 50, 50}, Color{1, 1, 1, 1});
  content::Label("adIconText", &wheel->adIcon->transform(), {1700, 500, 50, 50}, "AD", 22, Color::Black());
  wheel->countdownText = content::Label("countdownText", p, {1400, 340, 360, 60}, "", 36);
  Btn("BackButton", p, {60, 60, 260, 100}, "BACK", Call(wheel, &SpinWheelManager::BackButton), kGrey);
  auto* popup = menucontent::Panel("rewardPopup", p, {660, 340, 600, 400}, kPanel);
  wheel->rewardPopup = popup;
  wheel->rewardImage =
      content::Panel("rewardImage", &popup->transform(), {880, 520, 160, 160}, Color::White())->GetComponent<Image>();
  wheel->rewardImage->preserveAspect = true;
  wheel->rewardText = content::Label("rewardText", &popup->transform(), {680, 380, 560, 100}, "", 44);
  wheel->audioSource = m.menu->buttonClickAS;
  wheel->spinStartSound = AudioClip::Load("SpinWheel");
  wheel->rewardPopupSound = AudioClip::Load("Reward");
}

}  // namespace menucontent::mainmenu
