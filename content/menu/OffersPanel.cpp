// The menu's offers: free coins, diamonds and video currency for a video.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "menu/MainMenuManager.h"
#include "platform/ui/Text.h"
#include "services/VideoCurrency_Handler.h"

using namespace kick;

namespace menucontent::mainmenu {

// Fills in the offer, success and no-connection panels on the menu and sets up the video-currency
// packs. It needs m.root and m.menu to be set beforehand, as the panels hang from the one and are
// stored in the other.
void BuildOffers(Built& m) {
  auto* menu = m.menu;
  // One dialog: a dimmed full-screen panel, a box, a text and a Close button. Its parts are named
  // after the panel, which the lookup of vcSuccessPanelText further down relies on.
  auto offer = [&](const std::string& name, const std::string& text, const std::string& watchName,
                   std::function<void()> watch) {
    auto* panel = menucontent::Panel(name, m.root, {0, 0, 1920, 1080}, kDim);
    auto* box = content::Panel(name + "Box", &panel->transform(), {560, 340, 800, 400}, kPanel);
    content::Label(name + "Text", &box->transform(), {580, 560, 760, 120}, text, 40);
    // Without a watch function the dialog has Close as its sole button, and watchName is ignored;
    // this is why the success panels can pass an empty one.
    if (watch) Btn(watchName, &box->transform(), {620, 380, 320, 100}, "Watch Video", watch, kGreen);
    Btn(name + "Close", &box->transform(), {980, 380, 320, 100}, "Close",
        [g = Handle<GameObject>(panel)] {
          if (g) g->SetActive(false);
        },
        kGrey);
    return panel;
  };
  menu->freeCoinsPanel = offer("freeCoinsPanel", "Watch a video for 500 coins", "WatchVideoAdCoins",
                               Call(menu, &MainMenuManager::WatchVideoAdCoins));
  menu->freeDiamondsPanel = offer("freeDiamondsPanel", "Watch a video for 10 diamonds", "WatchVideoAdDiamonds",
                                  Call(menu, &MainMenuManager::WatchVideoAdDiamonds));
  menu->coinsSuccessPanel = offer("coinsSuccessPanel", "You got 500 coins!", "", nullptr);
  menu->diamondsSuccessPanel = offer("diamondsSuccessPanel", "You got 10 diamonds!", "", nullptr);
  menu->InternetConnectivity_Panel =
      offer("InternetConnectivity_Panel", "No internet connection. Connect and try again.", "", nullptr);

  // The video-currency packs.
  auto* vc = offer("freeVCPanel", "Video currency packs", "", nullptr);
  menu->freeVCPanel = vc;
  auto* handler = vc->AddComponent<VideoCurrency_Handler>();
  auto* success = offer("vcSuccessPanel", "", "", nullptr);
  handler->v_CurrencySuccessPanel = success;
  handler->desciption_SuccessPanel = Named("vcSuccessPanelText")->GetComponent<Text>();
  // The box is the first thing offer() parents to the panel, hence child 0. Reordering offer()
  // would put the packs under the wrong object.
  Transform* box = vc->transform().GetChild(0);
  for (int i = 0; i < 2; ++i) {
    VideoCurrencyPack pack;
    pack.name = i == 0 ? "Small pack" : "Big pack";
    pack.vC_reward = i == 0 ? 5 : 20;
    pack.watchvideoCount = i == 0 ? 1 : 3;
    pack.description = "You got " + std::to_string(pack.vC_reward) + " video currency!";
    // The first pack starts at x 600 and the second at 980, which leaves 60 units between buttons
    // 320 wide.
    float x = 600 + 380.0f * static_cast<float>(i);
    // The holder carries the watch button alone. The count and CLAIMED labels hang from the box
    // instead, so switching the holder off does not take them along.
    auto* holder = content::Layer("packobj" + std::to_string(i), box);
    pack.packobj = holder;
    Btn("WatchAd_forVC" + std::to_string(i), &holder->transform(), {x, 480, 320, 80},
        pack.name + " +" + std::to_string(pack.vC_reward), Call(handler, &VideoCurrency_Handler::WatchAd_forVC, i),
        kGreen);
    pack.countText = content::Label("countText" + std::to_string(i), box, {x, 440, 320, 40}, "", 28);
    // Same rectangle as the watch button, so the word stands exactly where the button does.
    pack.claimed = &content::Label("claimed" + std::to_string(i), box, {x, 480, 320, 80}, "CLAIMED", 36, kGold)
                        ->gameObject();
    // Pushed once every field is set, and in loop order, so the index bound to the button matches
    // the pack's place in allPacks.
    handler->allPacks.push_back(pack);
  }
}

}  // namespace menucontent::mainmenu
