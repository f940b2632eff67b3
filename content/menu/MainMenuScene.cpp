// "MainMenu": the garage backdrop with the bikes on show and the menu's
// panels. Objects are named as the scene contract in docs/scenes.md says:
// panels and fields by their field names, buttons by the handler they call.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "content/OptionsBuild.h"
#include "content/ServicesContent.h"
#include "menu/ButtonManager.h"
#include "menu/ChallengeSelection.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/MainMenuManager.h"
#include "menu/OptionsScreen.h"
#include "menu/PopUpManager.h"
#include "menu/ProfileManager.h"
#include "menu/TextPopUp.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Text.h"
#include "platform/KeyBindings.h"
#include "racing/Vexa_MainMenuCustomScript.h"
#include "shell/BalanceLabel.h"

using namespace kick;
using namespace menucontent::mainmenu;

namespace menucontent {

void BuildMainMenu() {
  KeyBindings::SetMode("Menu");
  BuildServiceObjects();
  BuildOnlineServiceObjects();

  auto* canvas = content::Canvas("MainMenuCanvas");
  auto* menu = canvas->AddComponent<MainMenuManager>();
  auto* click = canvas->AddComponent<AudioSource>();
  click->playOnAwake = false;
  menu->buttonClickAS = click;
  menu->buttonClickClip = AudioClip::Load("ButtonClick");
  menu->bikeSelectionBtn = AudioClip::Load("Whoosh");

  auto* garageObject = GameObject::Create("Lane_PlayerSelection");
  auto* garage = garageObject->AddComponent<Lane_PlayerSelection>();
  garage->_mainMenuManager = menu;
  menu->playerSelection = garage;
  auto* vexa = GameObject::Create("Vexa_MainMenuCustomScript")->AddComponent<Vexa_MainMenuCustomScript>();
  ConfigureRaceHandOver(*vexa);
  menu->vexaMainMenu = vexa;

  BuildGarage(menu, garage);
  // The menu is laid out in the 1920x1080 reference; the canvas is never
  // smaller than that and keeps the layout centred, so all of it shows in
  // any window shape.
  canvas->GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Expand;
  SetLayout(*canvas, Spread());
  auto* centre = canvas->AddComponent<Image>();
  centre->rect = Rect{0, 0, 1920, 1080};
  centre->color = Color::Clear();
  centre->raycastTarget = false;
  centre->anchor = Vector2{0.5f, 0.5f};
  centre->enabled(false);  // it only lends its anchor; nothing to draw
  Built m{menu, &canvas->transform(), garage};
  BuildMainMenuPanel(m);
  BuildStarCrate(m, &menu->mainMenuPanel->transform());
  Named("PopUpManager")->transform().SetAsLastSibling();  // the popup covers the whole menu
  BuildGaragePanel(m);
  BuildSelectionPanels(m);
  BuildOffers(m);
  BuildDailyRewards(m);
  BuildLevelPanels(m);
  BuildProfile(m);
  BuildSpinWheel(m);
  BuildControlLayout(m.root, menu);
  OptionsScreen* options = content::BuildOptions(m.root, menu->mainMenuPanel.get());
  Named("OpenOptions")->GetComponent<Button>()->onClick.AddListener([o = Handle<OptionsScreen>(options), h = Handle<MainMenuManager>(menu)] {
    if (h) h->PlayButtonClicksfx();
    if (o) o->Open();
  });
  GameObject* serviceBoard = BuildServiceBoard(m);
  BuildLoading(m);

  // The balances hop when they change.
  for (auto* balance : m.root->gameObject().GetComponentsInChildren<BalanceLabel>(true))
    balance->gameObject().AddComponent<TextPopUp>();

  // Keyboard and gamepad: the platform's navigation moves the focus over the
  // panel on show; each panel says what Escape or B presses (on the main
  // menu: the exit popup). Popups and the loading screen shut out the rest.
  auto back = [](GameObject* panel, const std::string& name) {
    if (!panel) return;
    auto* scope = panel->AddComponent<FocusScope>();
    for (auto* s : panel->GetComponentsInChildren<Selectable>(true))
      if (s->gameObject().name() == name) scope->back = &s->gameObject();
  };
  const std::pair<Handle<GameObject>, const char*> panels[] = {
      {menu->SpinWheelPanel, "BackButton"},
      {menu->mainMenuPanel, "exitButton"},
      {menu->playerSelectionPanel, "OnPlayerSelectionBackBtnClick"},
      {menu->playerCustomization, "OnPlayerCustomizationBackBtnClick"},
      {menu->modeSlectionPanel, "OnModeSelectionBackBtnClick"},
      {menu->envSelectionPanel, "OnEnvSelectionBackBtnClick"},
      {menu->envSelectionPanel_Racing, "OnEnvSelectionBackBtnClick"},
      {menu->HighwayTypeSelectionPanel, "OnHighwayTypeBackBtnClick"},
      {menu->StuntModeLevelPanel, "StuntLevelBack"},
      {Named("LevelSelectionPanel"), "LevelSelectionBack"},
      {Named("challengeSelection"), "ChallengeSelection.OnClickBack"},
      {Named("UiCusomization_panel"), "ButtonManager.Ui_CustomPanel0"},
  };
  for (auto& [panel, name] : panels) back(panel.get(), name);
  // The profile: Escape never throws a typed name away. With a name typed it
  // goes to SAVE (the player can still choose SKIP); with none it skips.
  if (GameObject* profile = menu->ProfilePanel.get()) {
    auto* scope = profile->AddComponent<FocusScope>();
    auto* pm = profile->GetComponent<ProfileManager>();
    scope->first = &pm->nameInputField->gameObject();
    scope->onBack = [h = Handle<ProfileManager>(pm)] {
      ProfileManager* p = h.get();
      if (!p) return;
      if (p->nameInputField && !p->nameInputField->text().empty()) {
        if (p->saveButton) Navigation::Focus(&p->saveButton->gameObject());
        return;
      }
      for (auto* s : p->GetComponentsInChildren<Selectable>())
        if (s->gameObject().name() == "ExitButton") {
          EventSystem::Tap(s->gameObject(), EventSystem::Reach::Direct);
          return;
        }
    };
  }
  Handle<GameObject> popups[] = {menu->freeCoinsPanel, menu->freeDiamondsPanel, menu->freeVCPanel, menu->coinsSuccessPanel,
                          menu->diamondsSuccessPanel, menu->InternetConnectivity_Panel, menu->dailyRewardsPanel,
                          garage->insufficientCoinsPanel, garage->insufficientDiamondsPanel,
                          Named("PopUp"), Named("rewardPanel"), Named("vcSuccessPanel"), Named("intro"),
                          serviceBoard};
  for (auto& handle : popups) {
    GameObject* popup = handle.get();
    if (!popup) continue;
    auto* scope = popup->AddComponent<FocusScope>();
    scope->kind = FocusScope::Kind::Modal;
    for (auto* s : popup->GetComponentsInChildren<Selectable>(true)) {
      const std::string& n = s->gameObject().name();
      if (n == "no" || (n.size() > 5 && n.compare(n.size() - 5, 5, "Close") == 0)) scope->back = &s->gameObject();
    }
    // A popup without a close button closes itself.
    if (!scope->back)
      scope->onBack = [h = Handle<GameObject>(popup)] {
        if (h) h->SetActive(false);
      };
  }
  if (GameObject* loading = menu->loadingScreen.get()) loading->AddComponent<FocusScope>()->kind = FocusScope::Kind::Modal;
}

}  // namespace menucontent
