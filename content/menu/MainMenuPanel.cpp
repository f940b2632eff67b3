// The main menu's own panel: the title, the balances and the way to every
// other panel, and the star crate over it.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "menu/Lane_PlayerSelection.h"
#include "menu/LevelStarsManager.h"
#include "menu/MainMenuManager.h"
#include "menu/PopUpManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/BalanceLabel.h"

using namespace kick;

namespace menucontent::mainmenu {

namespace {

// Builds the main menu's own panel, with its balances, navigation buttons and confirmation popup,
// and the star crate shown over it. BuildMainMenuPanel stores the panel in the menu manager, and
// BuildStarCrate is then given it as a parent. Some buttons are made without an action because
// what they open does not exist yet; later code finds them by object name and adds the listener.
// Renaming an object here can therefore break that wiring or the choice of the button that Escape
// presses.
void BuildTopBar(Built& m, Transform* parent) {
  auto* menu = m.menu;
  // Each currency: its icon, the amount and a way to get more.
  auto counter = [&](const std::string& name, float x, const std::string& icon, Balance balance,
                     std::function<void()> plus, const std::string& plusName) {
    // With x = 1580 for the last counter the box ends at 1900, just inside the 1920 layout; the
    // three boxes stand 20 apart.
    auto* box = content::Panel(name + "Box", parent, {x, 980, 320, 80}, Color{0, 0, 0, 0.5f});
    Image* mark = content::Panel(name + "Icon", &box->transform(), {x + 10, 990, 60, 60}, Color::White())->GetComponent<Image>();
    mark->sprite = icon;
    mark->type = Image::Type::Simple;
    mark->preserveAspect = true;
    // The icon is decoration and lets pointer events through.
    mark->raycastTarget = false;
    auto* label = content::Label(name, &box->transform(), {x + 70, 985, 170, 70}, "0", 40);
    // The component is told which balance it stands for. BuildMainMenu later collects every
    // BalanceLabel under the canvas and adds the hop effect.
    label->gameObject().AddComponent<BalanceLabel>()->balance = balance;
    Btn(plusName, &box->transform(), {x + 250, 990, 60, 60}, "+", plus, kGreen);
  };
  counter("CoinsText", 900, "IconCoin", Balance::Coins, Call(menu, &MainMenuManager::OpenWatchVideoCoins),
          "OpenWatchVideoCoins");
  counter("DiamondsText", 1240, "IconDiamond", Balance::Diamonds,
          Call(menu, &MainMenuManager::OpenWatchVideoGems), "OpenWatchVideoGems");
  counter("VCText", 1580, "IconVideoCoin", Balance::VideoCurrency,
          Call(menu, &MainMenuManager::OpenWatchVideoVC), "OpenWatchVideoVC");
}

}  // namespace

// Runs before the other panel builders, which look up its buttons by name and read
// menu->mainMenuPanel. The returned pointer is the same panel.
GameObject* BuildMainMenuPanel(Built& m) {
  auto* menu = m.menu;
  auto* panel = content::Layer("mainMenuPanel", m.root);
  menu->mainMenuPanel = panel;
  Transform* p = &panel->transform();
  content::Label("GameTitle", p, {60, 950, 700, 100}, "KICKSTAND", 90, kGold);
  BuildTopBar(m, p);

  Btn("OnMainMenuPlayBtnClick", p, {1460, 120, 400, 150}, "PLAY",
                   Call(menu, &MainMenuManager::OnMainMenuPlayBtnClick), kGreen);
  // A null fn means the click action is attached elsewhere, by looking the button up under its
  // name.
  struct Side {
    const char* name;
    const char* caption;
    std::function<void()> fn;
  };
  std::vector<Side> side = {
      {"OnOpenDailyRewardBtnClick", "Daily Reward", Call(menu, &MainMenuManager::OnOpenDailyRewardBtnClick)},
      {"OnLeaderboardBtnClick", "Leaderboards", nullptr},  // the service board panel opens (BuildServiceBoard)
      {"OnAchievementBtnClick", "Achievements", nullptr},
      {"OpenSpinWheel", "Spin Wheel", nullptr},
      {"OpenControlLayout", "Controls", nullptr},
      {"OpenLevels", "Levels", nullptr},
      {"OpenChallenges", "Challenges", nullptr},
  };
  // Seven buttons at a step of 92 end at y = 790 - 6 * 92 = 238, which stays above the top of the
  // promotion button at 210.
  float y = 790;
  for (auto& s : side) {
    Btn(s.name, p, {60, y, 360, 80}, s.caption, s.fn, kGrey);
    y -= 92;
  }
  // The spin wheel is also open to returning players.
  Handle<MainMenuManager> h(menu);
  // SpinWheelPanel is read when the click comes, because BuildSpinWheel runs only after this panel
  // is complete.
  GameObject::Find("OpenSpinWheel")->GetComponent<Button>()->onClick.AddListener([h] {
    if (!h) return;
    h->PlayButtonClicksfx();
    if (h->mainMenuPanel) h->mainMenuPanel->SetActive(false);
    if (h->SpinWheelPanel) h->SpinWheelPanel->SetActive(true);
  });
  Btn("CrossPromotionAdClick", p, {60, 120, 360, 90}, "More Bikes Game",
                    Call(menu, &MainMenuManager::CrossPromotionAdClick, std::string("https://example.com/kickstand-more")),
                    Color{0.55f, 0.2f, 0.6f, 1});

  // Rate, more, privacy, exit and their popup.
  float x = 500;
  // This layer stays as the home of the manager, while the PopUp child beneath it holds the dimmed
  // backdrop and the box.
  auto* pop = content::Layer("PopUpManager", p);
  auto* popup = menucontent::Panel("PopUp", &pop->transform(), {0, 0, 1920, 1080}, kDim);
  auto* box = content::Panel("PopUpBox", &popup->transform(), {560, 340, 800, 400}, kPanel);
  auto* manager = pop->AddComponent<PopUpManager>();
  manager->heading = content::Label("heading", &box->transform(), {560, 620, 800, 90}, "", 52, kGold);
  manager->description = content::Label("description", &box->transform(), {600, 500, 720, 100}, "", 34);
  manager->yes = Btn("yes", &box->transform(), {620, 370, 300, 100}, "YES", nullptr, kGreen);
  // The object name matters: BuildMainMenu makes a button called "no" the one that Escape or B
  // presses in a popup.
  manager->no = Btn("no", &box->transform(), {1000, 370, 300, 100}, "NO", nullptr, Color{0.7f, 0.2f, 0.2f, 1});
  pop->transform().SetAsFirstSibling();
  // Each tuple carries the address of a manager field, so the loop stores the button where
  // PopUpManager expects it. x runs 500, 720, 940, 1160.
  for (auto [field, name, caption] : {std::tuple{&manager->rateUsButton, "rateUsButton", "Rate"},
                                      std::tuple{&manager->moreButton, "moreButton", "More"},
                                      std::tuple{&manager->privacyButton, "privacyButton", "Privacy"},
                                      std::tuple{&manager->exitButton, "exitButton", "Exit"}}) {
    *field = Btn(name, p, {x, 30, 200, 80}, caption, nullptr, kGrey);
    x += 220;
  }
  // Puts the popup above the buttons made so far. Widgets added to the panel afterwards land on
  // top again, so BuildMainMenu repeats this once the crate is built.
  pop->transform().SetAsLastSibling();
  // x has reached 1380 after the loop, the next free slot in the row. The click action is added
  // once the options screen exists.
  Btn("OpenOptions", p, {x, 30, 200, 80}, "Options", nullptr, kGrey);

  // The rider's speech bubble beside the bike.
  auto* bubble = menucontent::Panel("playerDialouge", p, {1150, 640, 520, 140}, Color{1, 1, 1, 0.9f});
  // The bubble and its lines belong to the garage selection, although the widget sits on this
  // panel.
  m.garage->playerDialouge = bubble;
  m.garage->dialougetext = content::Label("dialougetext", &bubble->transform(), {1160, 650, 500, 120}, "", 30,
                                          Color::Black());
  m.garage->allDialouge = {"Ready when you are!", "This one flies on the highway.", "Let's race!",
                           "Try the stunt levels today.", "Great choice, she's yours!"};

  // The profile's mirror on the main menu.
  content::Label("nameText", p, {60, 885, 600, 50}, "", 32, Color{0.8f, 0.9f, 1, 1});
  return panel;
}

// The crate and its reward panel are separate children of parent, so hiding one leaves the other
// as it is.
GameObject* BuildStarCrate(Built& m, Transform* parent) {
  auto* crate = content::Layer("StarCrate", parent);
  auto* stars = crate->AddComponent<LevelStarsManager>();
  // The same 30 is passed to the star slider below; change the two together.
  stars->totalStars = 30;
  Rect r{460, 560, 220, 200};
  stars->crateBtn = Btn("crateBtn", &crate->transform(), r, "", Call(stars, &LevelStarsManager::OnStarCrateBtnClick),
                        Color::White());
  // The button's own image doubles as the crate picture, so changing its sprite changes what the
  // player clicks on.
  stars->crateCloseImage = stars->crateBtn->GetComponent<Image>();
  stars->crateCloseImage->sprite = "CrateClosed";
  stars->crateCloseImage->preserveAspect = true;
  stars->crateOpenSprite = "CrateOpen";
  // Sits over the crate's top right corner, reaching 10 units past both edges, and starts hidden.
  stars->shineIcon = content::Panel("shineIcon", &crate->transform(), {640, 720, 50, 50}, kFrame);
  stars->shineIcon->SetActive(false);
  stars->starSlider = content::Bar("starSlider", &crate->transform(), {460, 520, 220, 30}, 30);
  stars->starsCollectedText = content::Label("starsCollectedText", &crate->transform(), {460, 470, 220, 40}, "", 28);
  auto* reward = menucontent::Panel("rewardPanel", parent, {560, 340, 800, 400}, kPanel);
  stars->rewardPanel = reward;
  stars->diamondRewardImage = content::Panel("diamondRewardImage", &reward->transform(), {900, 560, 120, 120},
                                             Color::White());
  stars->diamondRewardImage->GetComponent<Image>()->sprite = "Reward_50 Diamonds";
  stars->descriptionText = content::Label("descriptionText", &reward->transform(), {580, 440, 760, 80}, "", 36);
  // The name has to end in "Close": BuildMainMenu uses that ending to pick the button that
  // dismisses this panel from the keyboard or gamepad.
  Btn("rewardPanelClose", &reward->transform(), {810, 360, 300, 80}, "OK",
      [g = Handle<GameObject>(reward)] {
        if (g) g->SetActive(false);
      },
      kGreen);
  return crate;
}

}  // namespace menucontent::mainmenu
