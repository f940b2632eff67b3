// The loading screen shown while the next scene loads.
#include "content/menu/MainMenuPanels.h"

#include <string>

#include "menu/MainMenuManager.h"
#include "platform/ui/Slider.h"

using namespace kick;

namespace menucontent::mainmenu {

// Builds the full-screen loading panel and stores it and its bar in the menu manager.
// BuildMainMenu calls this after the other panels and then makes the panel modal through
// menu->loadingScreen.
void BuildLoading(Built& m) {
  auto* panel = menucontent::Panel("loadingScreen", m.root, {0, 0, 1920, 1080}, Color{0.04f, 0.05f, 0.08f, 1});
  m.menu->loadingScreen = panel;
  content::Label("loadingTitle", &panel->transform(), {460, 560, 1000, 120}, "LOADING...", 72, kGold);
  m.menu->loadingBar = content::Bar("loadingBar", &panel->transform(), {360, 300, 1200, 50}, 1);
}

}  // namespace menucontent::mainmenu
