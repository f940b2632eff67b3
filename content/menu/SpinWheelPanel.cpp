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
  auto* panel = menucontent::Panel("SpinWheelPanel", m.root, {0, 0, 1920, 1080}, Color{0.07f, 0.05f, 0.12f, 0.96f});
  m.menu->SpinWheelPanel = panel;
  Transform* p = &panel->transform();
  auto* wheel = panel->AddComponent<SpinWheelManager>();
  content::Label("SpinTitle", p, {560, 940, 800, 100}, "SPIN THE WHEEL", 64, kGold);
  // The wheel: a rim, one wedge per reward from halfway to its neighbour on
  // either side, the amount large and the kind below it, read upright when
  // the segment stands under the pointer.
  // Centred on the canvas: the plain objects that turn the wedges and the
  // labels turn about the canvas's centre, which is the wheel's.
  const Rect wheelBox{600, 180, 720, 720};
  auto* rim = content::Panel("wheelRim", p, {wheelBox.x - 16, wheelBox.y - 16, wheelBox.width + 32, wheelBox.height + 32}, kGold);
  rim->GetComponent<Image>()->sprite = "WheelDisc";
  rim->GetComponent<Image>()->raycastTarget = false;
  auto* disc = content::Panel("wheelTransform", p, wheelBox, Color{0.12f, 0.1f, 0.18f, 1});
  disc->GetComponent<Image>()->sprite = "WheelDisc";
  disc->GetComponent<Image>()->raycastTarget = false;
  wheel->wheelTransform = disc;
  struct Seg {
    float angle;
    const char* amount;
    const char* kind;
    Color color;
  };
  // In the order of their angles: each one's wedge reaches halfway to the next.
  const Seg kSegs[] = {{0, "20", "Diamonds", {0.3f, 0.7f, 1, 1}},        {40, "1000", "Coins", kGold},
                       {90, "20", "Video\nCoins", {0.8f, 0.3f, 0.8f, 1}}, {135, "500", "Coins", {0.9f, 0.8f, 0.2f, 1}},
                       {178, "5", "Video\nCoins", {0.6f, 0.3f, 0.9f, 1}}, {270, "10", "Diamonds", {0.2f, 0.5f, 0.9f, 1}}};
  const int count = static_cast<int>(std::size(kSegs));
  const Vector2 centre = wheelBox.center();
  for (int i = 0; i < count; ++i) {
    const Seg& s = kSegs[i];
    const Seg& prev = kSegs[(i + count - 1) % count];
    const Seg& next = kSegs[(i + 1) % count];
    const float from = s.angle - std::fmod(s.angle - prev.angle + 360.0f, 360.0f) * 0.5f;
    const float to = s.angle + std::fmod(next.angle - s.angle + 360.0f, 360.0f) * 0.5f;
    const std::string text = RewardName(s.amount, s.kind);
    auto* wedgeTurn = GameObject::Create(text + "Wedge", &disc->transform());
    wedgeTurn->transform().localEulerAngles({0, 0, -from});
    auto* wedge = content::Panel(text + "Tile", &wedgeTurn->transform(), wheelBox, s.color)->GetComponent<Image>();
    wedge->sprite = "WheelDisc";
    wedge->type = Image::Type::Filled;
    wedge->fillMethod = Image::FillMethod::Radial360;
    wedge->fillOrigin = 2;  // from the top, clockwise, as the angles go
    wedge->fillClockwise = true;
    wedge->fillAmount((to - from) / 360.0f - 0.004f);  // a hairline of the disc between wedges
    wedge->raycastTarget = false;
    wheel->rewardEntries.push_back({s.angle, std::string("Reward_") + text, 0, text});
  }
  // The labels over every wedge.
  for (const Seg& s : kSegs) {
    const std::string text = RewardName(s.amount, s.kind);
    // Each segment sits where the pointer (at the top) meets it when the wheel stands at its angle.
    auto* seg = GameObject::Create(std::string("Segment") + std::to_string(static_cast<int>(s.angle)), &disc->transform());
    seg->transform().localEulerAngles({0, 0, -s.angle});
    // Boxes narrow enough that neighbours' never meet, even 40 degrees apart.
    const Rect amountBox{centre.x - 65, centre.y + 235, 130, 80};
    auto* amount = content::Label(text + "Label", &seg->transform(), amountBox, s.amount, 56, Color::Black());
    amount->raycastTarget = false;
    const float kindWidth = std::string(s.kind) == "Diamonds" ? 120.0f : 100.0f;
    const Rect kindBox{centre.x - kindWidth * 0.5f, centre.y + 160, kindWidth, 65};
    auto* kind = content::Label(text + "Kind", &seg->transform(), kindBox, s.kind, 26, Color{0.1f, 0.1f, 0.12f, 1});
    kind->raycastTarget = false;
  }
  auto* hub = content::Panel("wheelHub", &disc->transform(), {centre.x - 60, centre.y - 60, 120, 120}, kGold);
  hub->GetComponent<Image>()->sprite = "WheelDisc";
  hub->GetComponent<Image>()->raycastTarget = false;
  // The pointer: a red diamond over the rim, its tip on the segment that pays.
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
