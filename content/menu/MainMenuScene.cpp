// "MainMenu": the garage backdrop with the bikes on show and the menu's
// panels. Objects are named as the scene contract in docs/scenes.md says:
// panels and fields by their field names, buttons by the handler they call.
#include <algorithm>
#include <memory>

#include "bike/CustomCameraController.h"
#include "bike/TouchInputHandler.h"
#include "content/OptionsBuild.h"
#include "content/ServicesContent.h"
#include "content/menu/MenuBuild.h"
#include "menu/ButtonManager.h"
#include "menu/ChallengeSelection.h"
#include "menu/LevelSelectionManager.h"
#include "menu/EnvSelectionManager.h"
#include "menu/HighwayType_Manager.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/LevelStarsManager.h"
#include "menu/MainMenuManager.h"
#include "menu/ModeSelectionManager.h"
#include "menu/OptionsScreen.h"
#include "menu/PanelAnimator.h"
#include "menu/PopUpManager.h"
#include "menu/ProfileManager.h"
#include "menu/ServiceBoardPanel.h"
#include "menu/SpinWheelManager.h"
#include "menu/TextPopUp.h"
#include "platform/DailyRewardCalendar.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSkin.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/KeyBindings.h"
#include "racing/Vexa_MainMenuCustomScript.h"
#include "services/VideoCurrency_Handler.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;
using menucontent::Btn;
using menucontent::BuildControlLayout;
using menucontent::ConfigureRaceHandOver;

namespace {

const Color kPanel{0.08f, 0.1f, 0.16f, 0.92f};
const Color kDim{0, 0, 0, 0.6f};
const Color kGreen{0.15f, 0.65f, 0.3f, 1};
const Color kGrey{0.3f, 0.3f, 0.35f, 1};
const Color kGold{0.95f, 0.6f, 0.1f, 1};
const Color kFrame{1, 0.85f, 0.1f, 0.4f};  // a tint over the chosen control

// Calls a member of a behaviour while it lives.
template <class T>
std::function<void()> Call(T* target, void (T::*fn)()) {
  Handle<T> h(target);
  return [h, fn] {
    if (h) (h.get()->*fn)();
  };
}
template <class T, class A>
std::function<void()> Call(T* target, void (T::*fn)(A), std::decay_t<A> arg) {
  Handle<T> h(target);
  return [h, fn, arg] {
    if (h) (h.get()->*fn)(arg);
  };
}

// A highlighter around a chosen control: a sliced frame, open in the middle.
GameObject* Frame(const std::string& name, Transform* parent, Rect r) {
  auto* g = content::Panel(name, parent, {r.x - 8, r.y - 8, r.width + 16, r.height + 16}, Color::White());
  auto* image = g->GetComponent<Image>();
  image->raycastTarget = false;
  image->sprite = "FrameSelected";
  image->type = Image::Type::Sliced;
  image->fillCenter = false;
  image->pixelsPerUnitMultiplier = 1.5f;
  g->transform().SetAsFirstSibling();
  g->SetActive(false);
  return g;
}

Image* Fill(const std::string& name, Transform* parent, Rect r, Color c) {
  content::Panel(name + "Back", parent, r, Color{0.2f, 0.2f, 0.22f, 1})->GetComponent<Image>()->raycastTarget = false;
  auto* img = content::Panel(name, parent, r, c)->GetComponent<Image>();
  img->type = Image::Type::Filled;
  img->raycastTarget = false;
  img->fillAmount(0);
  return img;
}

InputField* Field(const std::string& name, Transform* parent, Rect r, const std::string& hint) {
  auto* g = content::Panel(name, parent, r, Color{0.95f, 0.95f, 0.95f, 1});
  UiSkin::DressField(*g->GetComponent<Image>());
  auto* field = g->AddComponent<InputField>();
  field->rect = r;
  field->textComponent = content::Label(name + "Text", &g->transform(), r, "", 36, Color::Black());
  auto* hintText = content::Label(name + "Placeholder", &g->transform(), r, hint, 36, Color{0.5f, 0.5f, 0.5f, 1});
  field->placeholder = hintText;
  // The text and the hint share the box; only one of them shows at a time.
  Handle<Text> shown(field->textComponent.get());
  shown->enabled(false);
  field->onValueChanged.AddListener([shown](const std::string& text) {
    if (shown) shown->enabled(!text.empty());
  });
  return field;
}

// A button's own caption, renamed as the field it serves.
Text* Caption(Button* b, const std::string& name, Color color) {
  auto* t = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
  t->gameObject().name(name);
  t->fontSize = 40;
  t->color = color;
  return t;
}

// An object of the scene being built by name, active or not.
GameObject* Named(const std::string& name) {
  for (auto& o : Engine::Get().Objects())
    if (!o->IsDestroying() && o->name() == name) return o.get();
  return nullptr;
}

struct Built {
  MainMenuManager* menu;
  Transform* root;
  Lane_PlayerSelection* garage;
};

// ----- 3D garage backdrop --------------------------------------------------

void BuildGarage(MainMenuManager* menu, Lane_PlayerSelection* garage) {
  RenderSettings::Reset();
  RenderSettings::ambientLight = Color{0.35f, 0.35f, 0.4f, 1};
  RenderSettings::skyColor = Color{0.12f, 0.14f, 0.2f, 1};
  RenderSettings::horizonColor = Color{0.25f, 0.22f, 0.3f, 1};

  auto* env = GameObject::Create("Environment");
  menu->Environment = env;
  auto* sun = GameObject::Create("Directional Light", &env->transform());
  sun->transform().localEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.1f;

  auto* backdrop = GameObject::Create("Environment_BusSeleciton", &env->transform());
  menu->Environment_BusSeleciton = backdrop;
  Transform* b = &backdrop->transform();
  auto part = [&](const char* name, PrimitiveType shape, Vector3 at, Vector3 scale, Color c) {
    auto* g = GameObject::Create(name, b);
    g->transform().localPosition(at);
    g->transform().localScale(scale);
    g->AddComponent<MeshRenderer>(shape, c);
    return g;
  };
  part("GarageFloor", PrimitiveType::Box, {0, -0.05f, 0}, {30, 0.1f, 30}, {0.28f, 0.28f, 0.3f, 1});
  part("Turntable", PrimitiveType::Cylinder, {0, 0.02f, 0}, {4.2f, 0.02f, 4.2f}, {0.5f, 0.45f, 0.4f, 1});
  part("BackWall", PrimitiveType::Box, {0, 4, 9}, {30, 8, 0.3f}, {0.36f, 0.2f, 0.16f, 1});
  part("LeftWall", PrimitiveType::Box, {-12, 4, 0}, {0.3f, 8, 30}, {0.3f, 0.3f, 0.34f, 1});
  part("RightWall", PrimitiveType::Box, {12, 4, 0}, {0.3f, 8, 30}, {0.3f, 0.3f, 0.34f, 1});
  part("Shelf", PrimitiveType::Box, {-6, 1, 8.3f}, {6, 2, 1}, {0.45f, 0.32f, 0.2f, 1});
  part("ToolBox", PrimitiveType::Box, {6, 0.6f, 8}, {2, 1.2f, 1}, {0.8f, 0.1f, 0.1f, 1});
  part("Tyres", PrimitiveType::Cylinder, {8, 0.5f, 6}, {1.2f, 0.5f, 1.2f}, {0.08f, 0.08f, 0.08f, 1});
  part("LampLeft", PrimitiveType::Sphere, {-5, 6.5f, 4}, {0.6f, 0.6f, 0.6f}, {1, 0.95f, 0.8f, 1})
      ->GetComponent<MeshRenderer>()->receiveLight = false;
  part("LampRight", PrimitiveType::Sphere, {5, 6.5f, 4}, {0.6f, 0.6f, 0.6f}, {1, 0.95f, 0.8f, 1})
      ->GetComponent<MeshRenderer>()->receiveLight = false;

  auto* show = GameObject::Create("BikeOnShow", b);
  auto* spawn = GameObject::Create("playerSpawnPos", b);
  spawn->transform().SetPositionAndRotation({0.6f, 0, -1.0f}, Quaternion::Euler(0, 200, 0));
  garage->playerSpawnPos = spawn;

  const auto& bikes = menucontent::GarageBikes();
  for (size_t i = 0; i < bikes.size(); ++i) {
    Lane_Players entry;
    entry.playerName = bikes[i].name;
    entry.player = menucontent::BuildBikeModel(bikes[i], "Bike" + std::to_string(i), &show->transform());
    entry.player->transform().localEulerAngles({0, 90, 0});
    entry.player->SetActive(i == 0);
    entry.speed = bikes[i].speed;
    entry.power = bikes[i].power;
    entry.brake = bikes[i].brake;
    entry.handling = bikes[i].handling;
    entry.accleration = bikes[i].acceleration;
    entry.hrPlayerPrices = {bikes[i].price};
    garage->buses.push_back(entry);
    auto* rider = menucontent::BuildRiderModel("Rider" + std::to_string(i), bikes[i].body, b);
    rider->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
    rider->SetActive(i == 0);
    garage->playerCahracter.push_back(rider);
  }
  garage->currentbus = garage->buses[0].player;

  auto* cam = GameObject::Create("Customization_Cam");
  cam->tag("MainCamera");
  cam->transform().SetPositionAndRotation({0, 1.5f, -5.5f}, Quaternion::Euler(8, 0, 0));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->clearFlags = CameraClearFlags::Skybox;
  cam->AddComponent<AudioListener>();
  auto* orbit = cam->AddComponent<CustomCameraController>();
  orbit->target = show;
  orbit->distanceFromTarget = 5.5f;
  menu->Customization_Cam = cam;
}

// ----- panels ---------------------------------------------------------------

void BuildTopBar(Built& m, Transform* parent) {
  auto* menu = m.menu;
  auto counter = [&](const std::string& name, float x, const std::string& icon, Color c,
                     std::vector<Handle<Text>>& into, std::function<void()> plus, const std::string& plusName) {
    auto* box = content::Panel(name + "Box", parent, {x, 980, 320, 80}, Color{0, 0, 0, 0.5f});
    content::Label(name + "Icon", &box->transform(), {x + 10, 990, 60, 60}, icon, 40, c);
    into.push_back(content::Label(name, &box->transform(), {x + 70, 985, 170, 70}, "0", 40));
    Btn(plusName, &box->transform(), {x + 250, 990, 60, 60}, "+", plus, kGreen);
  };
  counter("CoinsText", 900, "C", kGold, menu->coinTexts, Call(menu, &MainMenuManager::OpenWatchVideoCoins),
          "OpenWatchVideoCoins");
  counter("DiamondsText", 1240, "D", Color{0.4f, 0.8f, 1, 1}, menu->diamondTexts,
          Call(menu, &MainMenuManager::OpenWatchVideoGems), "OpenWatchVideoGems");
  counter("VCText", 1580, "V", Color{0.9f, 0.4f, 0.9f, 1}, menu->vcTexts,
          Call(menu, &MainMenuManager::OpenWatchVideoVC), "OpenWatchVideoVC");
}

GameObject* BuildMainMenuPanel(Built& m) {
  auto* menu = m.menu;
  auto* panel = content::Layer("mainMenuPanel", m.root);
  menu->mainMenuPanel = panel;
  Transform* p = &panel->transform();
  content::Label("GameTitle", p, {60, 950, 700, 100}, "KICKSTAND", 90, kGold);
  BuildTopBar(m, p);

  Btn("OnMainMenuPlayBtnClick", p, {1460, 120, 400, 150}, "PLAY",
                   Call(menu, &MainMenuManager::OnMainMenuPlayBtnClick), kGreen);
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
  float y = 790;
  for (auto& s : side) {
    Btn(s.name, p, {60, y, 360, 80}, s.caption, s.fn, kGrey);
    y -= 92;
  }
  // The spin wheel is also open to returning players.
  Handle<MainMenuManager> h(menu);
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
  auto* pop = content::Layer("PopUpManager", p);
  auto* popup = menucontent::Panel("PopUp", &pop->transform(), {0, 0, 1920, 1080}, kDim);
  auto* box = content::Panel("PopUpBox", &popup->transform(), {560, 340, 800, 400}, kPanel);
  auto* manager = pop->AddComponent<PopUpManager>();
  manager->heading = content::Label("heading", &box->transform(), {560, 620, 800, 90}, "", 52, kGold);
  manager->description = content::Label("description", &box->transform(), {600, 500, 720, 100}, "", 34);
  manager->yes = Btn("yes", &box->transform(), {620, 370, 300, 100}, "YES", nullptr, kGreen);
  manager->no = Btn("no", &box->transform(), {1000, 370, 300, 100}, "NO", nullptr, Color{0.7f, 0.2f, 0.2f, 1});
  pop->transform().SetAsFirstSibling();
  for (auto [field, name, caption] : {std::tuple{&manager->rateUsButton, "rateUsButton", "Rate"},
                                      std::tuple{&manager->moreButton, "moreButton", "More"},
                                      std::tuple{&manager->privacyButton, "privacyButton", "Privacy"},
                                      std::tuple{&manager->exitButton, "exitButton", "Exit"}}) {
    *field = Btn(name, p, {x, 30, 200, 80}, caption, nullptr, kGrey);
    x += 220;
  }
  pop->transform().SetAsLastSibling();
  Btn("OpenOptions", p, {x, 30, 200, 80}, "Options", nullptr, kGrey);

  // The rider's speech bubble beside the bike.
  auto* bubble = menucontent::Panel("playerDialouge", p, {1150, 640, 520, 140}, Color{1, 1, 1, 0.9f});
  m.garage->playerDialouge = bubble;
  m.garage->dialougetext = content::Label("dialougetext", &bubble->transform(), {1160, 650, 500, 120}, "", 30,
                                          Color::Black());
  m.garage->allDialouge = {"Ready when you are!", "This one flies on the highway.", "Let's race!",
                           "Try the stunt levels today.", "Great choice, she's yours!"};

  // The profile's mirror on the main menu.
  content::Label("nameText", p, {60, 885, 600, 50}, "", 32, Color{0.8f, 0.9f, 1, 1});
  return panel;
}

GameObject* BuildStarCrate(Built& m, Transform* parent) {
  auto* crate = content::Layer("StarCrate", parent);
  auto* stars = crate->AddComponent<LevelStarsManager>();
  stars->mainMenuManager = m.menu;
  stars->totalStars = 30;
  Rect r{460, 560, 220, 200};
  stars->crateBtn = Btn("crateBtn", &crate->transform(), r, "", Call(stars, &LevelStarsManager::OnStarCrateBtnClick),
                        Color::White());
  stars->crateCloseImage = stars->crateBtn->GetComponent<Image>();
  stars->crateCloseImage->sprite = "CrateClosed";
  stars->crateCloseImage->preserveAspect = true;
  stars->crateOpenSprite = "CrateOpen";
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
  Btn("rewardPanelClose", &reward->transform(), {810, 360, 300, 80}, "OK",
      [g = Handle<GameObject>(reward)] {
        if (g) g->SetActive(false);
      },
      kGreen);
  return crate;
}

void BuildOffers(Built& m) {
  auto* menu = m.menu;
  auto offer = [&](const std::string& name, const std::string& text, const std::string& watchName,
                   std::function<void()> watch) {
    auto* panel = menucontent::Panel(name, m.root, {0, 0, 1920, 1080}, kDim);
    auto* box = content::Panel(name + "Box", &panel->transform(), {560, 340, 800, 400}, kPanel);
    content::Label(name + "Text", &box->transform(), {580, 560, 760, 120}, text, 40);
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
  Transform* box = vc->transform().GetChild(0);
  for (int i = 0; i < 2; ++i) {
    VideoCurrencyPack pack;
    pack.name = i == 0 ? "Small pack" : "Big pack";
    pack.vC_reward = i == 0 ? 5 : 20;
    pack.watchvideoCount = i == 0 ? 1 : 3;
    pack.description = "You got " + std::to_string(pack.vC_reward) + " video currency!";
    float x = 600 + 380.0f * static_cast<float>(i);
    auto* holder = content::Layer("packobj" + std::to_string(i), box);
    pack.packobj = holder;
    Btn("WatchAd_forVC" + std::to_string(i), &holder->transform(), {x, 480, 320, 80},
        pack.name + " +" + std::to_string(pack.vC_reward), Call(handler, &VideoCurrency_Handler::WatchAd_forVC, i),
        kGreen);
    pack.countText = content::Label("countText" + std::to_string(i), box, {x, 440, 320, 40}, "", 28);
    pack.claimed = &content::Label("claimed" + std::to_string(i), box, {x, 480, 320, 80}, "CLAIMED", 36, kGold)
                        ->gameObject();
    handler->allPacks.push_back(pack);
  }
}

void BuildProfile(Built& m) {
  auto* panel = menucontent::Panel("ProfilePanel", m.root, {0, 0, 1920, 1080}, Color{0.06f, 0.08f, 0.12f, 0.96f});
  m.menu->ProfilePanel = panel;
  Transform* p = &panel->transform();
  auto* pm = panel->AddComponent<ProfileManager>();
  pm->ProfilePanel = panel;
  content::Label("ProfileTitle", p, {560, 920, 800, 110}, "CREATE YOUR PROFILE", 64, kGold);
  content::Label("NameLabel", p, {300, 770, 300, 80}, "Name", 40);
  pm->nameInputField = Field("nameInputField", p, {620, 770, 640, 90}, "Your name");
  pm->nameInputField->characterLimit = 16;
  content::Label("AgeLabel", p, {300, 640, 300, 80}, "Age", 40);
  pm->ageInputField = Field("ageInputField", p, {620, 640, 200, 90}, "20");
  content::Label("GenderLabel", p, {300, 510, 300, 80}, "Gender", 40);
  pm->maleButton = Btn("maleButton", p, {620, 510, 240, 90}, "Male", nullptr, Color::White());
  pm->femaleButton = Btn("femaleButton", p, {880, 510, 240, 90}, "Female", nullptr, Color::White());
  for (auto* b : {pm->maleButton.get(), pm->femaleButton.get()})
    b->transform().GetChild(0)->gameObject().GetComponent<Text>()->color = Color::Black();
  pm->maleAvatar = "AvatarMale";
  pm->femaleAvatar = "AvatarFemale";
  pm->avatarImage = content::Panel("avatarImage", p, {1400, 560, 260, 300}, Color::White())->GetComponent<Image>();
  pm->avatarImage->sprite = "AvatarMale";
  pm->avatarImage->preserveAspect = true;
  content::Label("CountryLabel", p, {300, 380, 300, 80}, "Country", 40);
  pm->countryFlagButton = Btn("countryFlagButton", p, {620, 380, 500, 90}, "", nullptr, kGrey);
  pm->countryFlagButtonText = pm->countryFlagButton->transform().GetChild(0)->gameObject().GetComponent<Text>();
  pm->countryFlagButtonText->text("Select Country");
  pm->countryFlagButtonText->color = Color{0.8f, 0.8f, 0.8f, 1};
  pm->FlagavatarImage =
      content::Panel("FlagavatarImage", p, {1140, 380, 130, 90}, Color{0.9f, 0.9f, 0.9f, 1})->GetComponent<Image>();
  pm->FlagavatarImage->preserveAspect = true;
  pm->usFlag = "Flag_US";
  pm->indiaFlag = "Flag_India";
  pm->franceFlag = "Flag_France";

  // The country list: a clipped, scrolling view over more countries than it shows.
  auto* view = content::Panel("flagScrollView", p, {620, 60, 500, 310}, Color{0.15f, 0.15f, 0.2f, 1});
  pm->flagScrollView = view;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->rect = Rect{620, 60, 500, 310};
  view->AddComponent<RectMask2D>();
  auto* content = GameObject::Create("scrollViewContent", &view->transform());
  pm->scrollViewContent = content;
  scroll->content = content;
  const std::vector<std::pair<std::string, std::string>> kCountries = {
      {"United States", "Flag_US"}, {"India", "Flag_India"},       {"France", "Flag_France"},
      {"Germany", "Flag_Germany"},  {"Brazil", "Flag_Brazil"},     {"Japan", "Flag_Japan"},
      {"Pakistan", "Flag_Pakistan"}, {"United Kingdom", "Flag_UK"}, {"Spain", "Flag_Spain"},
      {"Italy", "Flag_Italy"}};
  // Every row is made in the first slot; the list stacks them 10 units apart.
  auto* rows = content->AddComponent<VerticalLayoutGroup>();
  rows->padding = RectOffset{10, 10, 10, 10};
  rows->spacing = 10;
  const float y = 290;
  for (size_t i = 0; i < kCountries.size(); ++i) {
    pm->countries.push_back({kCountries[i].first, kCountries[i].second});
    auto* row = Btn("flagButtons" + std::to_string(i), &content->transform(), {630, y, 480, 70}, kCountries[i].first,
                    nullptr, Color{0.25f, 0.3f, 0.4f, 1});
    pm->flagButtons.push_back(row);
    auto* flag = content::Panel("flag" + std::to_string(i), &row->transform(), {640, y + 8, 80, 54}, Color::White())
                     ->GetComponent<Image>();
    flag->sprite = kCountries[i].second;
    flag->preserveAspect = true;
    flag->raycastTarget = false;
    auto* label = row->transform().GetChild(0)->gameObject().GetComponent<Text>();
    label->rect = Rect{735, y, 365, 70};
    label->alignment = Text::Align::Left;
  }
  pm->nameText = Named("nameText")->GetComponent<Text>();
  pm->saveButton = Btn("saveButton", p, {1400, 200, 300, 110}, "SAVE", nullptr, kGreen);
  Btn("ExitButton", p, {1400, 60, 300, 100}, "SKIP", Call(pm, &ProfileManager::ExitButton), kGrey);
}

// "20 Video Coins": the reward's name, as its sprite and its message have it.
std::string RewardName(const char* amount, const char* kind) {
  std::string name = std::string(amount) + " " + kind;
  std::replace(name.begin(), name.end(), '\n', ' ');
  return name;
}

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

// The tire slots beside the bike: the chosen one framed in gold, the free
// ones plain, the last one locked. Choosing moves the gold frame.
void BuildTireButtons(Transform* p) {
  content::Label("TiresLabel", p, {40, 570, 480, 50}, "TIRES", 32, kGold);
  struct Slot {
    const char* icon;
    bool locked;
  };
  const Slot kSlots[] = {{"Tire_Street", false}, {"Tire_Sport", false}, {"Tire_Offroad", true}};
  auto frames = std::make_shared<std::vector<Handle<Image>>>();
  for (int i = 0; i < 3; ++i) {
    Rect r{40 + 170.0f * static_cast<float>(i), 430, 140, 130};
    auto* b = Btn("TireButton" + std::to_string(i), p, r, "", nullptr, Color::White());
    auto* frame = b->GetComponent<Image>();
    frame->type = Image::Type::Sliced;
    frame->sprite = kSlots[i].locked ? "TireButtonLocked" : i == 0 ? "TireButtonSelected" : "TireButtonUnselected";
    frames->push_back(Handle<Image>(frame));
    auto* icon = content::Panel("centerIconImage", &b->transform(), {r.x + 25, r.y + 20, 90, 90}, Color::White())
                     ->GetComponent<Image>();
    icon->sprite = kSlots[i].icon;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    if (kSlots[i].locked) {
      icon->color = Color{0.55f, 0.55f, 0.55f, 1};
      auto* lock = content::Panel("lockImage", &b->transform(), {r.x + 90, r.y + 80, 44, 44}, Color::White())
                       ->GetComponent<Image>();
      lock->sprite = "LockIcon";
      lock->raycastTarget = false;
      continue;
    }
    b->onClick.AddListener([frames, i] {
      for (int k = 0; k < 2; ++k)
        if (Image* f = (*frames)[static_cast<size_t>(k)].get()) f->sprite = k == i ? "TireButtonSelected" : "TireButtonUnselected";
    });
  }
}

void BuildGaragePanel(Built& m) {
  auto* menu = m.menu;
  auto* g = m.garage;
  auto* panel = content::Layer("playerSelectionPanel", m.root);
  panel->SetActive(false);
  menu->playerSelectionPanel = panel;
  Transform* p = &panel->transform();
  // The space around the bike, between the arrows, turns the garage camera.
  auto* drag = GameObject::Create("GarageDragArea", p);
  SetLayout(*drag, content::Within({700, 180, 520, 700}));
  auto* touch = drag->AddComponent<TouchInputHandler>();
  touch->rect = Rect{700, 180, 520, 700};
  touch->cameraController = menu->Customization_Cam->GetComponent<CustomCameraController>();

  content::Label("GarageTitle", p, {60, 960, 600, 90}, "GARAGE", 64, kGold);
  Btn("OnLeftBtnClick", p, {560, 440, 120, 160}, "<", Call(g, &Lane_PlayerSelection::OnLeftBtnClick), kGrey);
  Btn("OnRightBtnClick", p, {1240, 440, 120, 160}, ">", Call(g, &Lane_PlayerSelection::OnRightBtnClick), kGrey);
  g->bikeno = content::Label("bikeno", p, {810, 980, 300, 60}, "", 36);
  g->bikename = content::Label("bikename", p, {710, 900, 500, 80}, "", 52, kGold);
  g->lockimage = content::Panel("lockimage", p, {570, 700, 100, 100}, Color{0.9f, 0.2f, 0.2f, 0.9f});
  content::Label("lockimageText", &g->lockimage->transform(), {570, 700, 100, 100}, "LOCK", 26);

  // Statistics.
  auto* spec = content::Panel("SpecificationPanel", p, {1460, 420, 420, 400}, kPanel);
  g->SpecificationPanel = spec;
  Transform* s = &spec->transform();
  float y = 740;
  for (auto [field, name, label] : {std::tuple{&g->speed_filler, "speed_filler", "Speed"},
                                    std::tuple{&g->power_filler, "power_filler", "Power"},
                                    std::tuple{&g->brake_filler, "brake_filler", "Brake"},
                                    std::tuple{&g->handling_filler, "handling_filler", "Handling"},
                                    std::tuple{&g->acceleration_filler, "acceleration_filler", "Acceleration"}}) {
    content::Label(std::string(name) + "Label", s, {1480, y, 380, 30}, label, 26);
    *field = Fill(name, s, {1480, y - 30, 380, 24}, kGold);
    y -= 70;
  }

  // Bike buttons along the bottom.
  const auto& bikes = menucontent::GarageBikes();
  float x = 140;
  for (size_t i = 0; i < bikes.size(); ++i) {
    Rect r{x, 40, 190, 120};
    auto* b = Btn("BikeSelctionbtns" + std::to_string(i), p, r, "", Call(g, &Lane_PlayerSelection::BusBtnClick, static_cast<int>(i)),
                  bikes[i].body);
    Transform* bt = &b->transform();
    // Children: 0 selection frame, 1 lock badge, 2 caption (from the helper), 3 name label.
    auto* caption = bt->GetChild(0);
    if (auto* c = caption->gameObject().GetComponent<Text>()) {
      c->rect = Rect{x, 100, 140, 50};
      SetLayout(caption->gameObject(), content::Within(c->rect, r));
    }
    auto* frame = Frame("Frame", bt, r);
    (void)frame;
    auto* lock = content::Panel("Lock", bt, {x + 150, 120, 36, 36}, Color{0.9f, 0.2f, 0.2f, 1});
    lock->GetComponent<Image>()->raycastTarget = false;
    lock->transform().SetSiblingIndex(1);
    caption->SetSiblingIndex(2);
    // Dark names on the light paints, so every name reads.
    const Color& paint = bikes[i].body;
    bool light = 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b > 0.6f;
    content::Label("Name", bt, {x, 40, 190, 50}, "", 24, light ? Color{0.1f, 0.1f, 0.12f, 1} : Color::White());
    g->BikeSelctionbtns.push_back(b);
    x += 205;
  }

  // Unlock and continue.
  auto* next = Btn("nextBtn", p, {1560, 160, 320, 120}, "NEXT", Call(menu, &MainMenuManager::OnPlayerSelectionNextBtnClick), kGreen);
  g->nextBtn = &next->gameObject();
  auto* coins = Btn("coinsBtn", p, {1560, 160, 320, 120}, "", Call(g, &Lane_PlayerSelection::OnBuyBtnClick), kGold);
  g->coinsBtn = &coins->gameObject();
  g->coinsAmountText = Caption(coins, "coinsAmountText", Color::Black());
  auto* gems = Btn("diamondsBtn", p, {1560, 160, 320, 120}, "", Call(g, &Lane_PlayerSelection::OnBuyBtnClick),
                   Color{0.4f, 0.8f, 1, 1});
  g->diamondsBtn = &gems->gameObject();
  g->diamondsAmountText = Caption(gems, "diamondsAmountText", Color::Black());
  auto* video = Btn("videoBtn", p, {1560, 160, 320, 120}, "", Call(g, &Lane_PlayerSelection::WatchVideoForBus),
                    Color{0.8f, 0.3f, 0.8f, 1});
  g->videoBtn = &video->gameObject();
  g->videosWatchedText = Caption(video, "videosWatchedText", Color::White());
  auto* watch = Btn("WatchVideoBtn", p, {1560, 300, 320, 90}, "Unlock with a video", Call(g, &Lane_PlayerSelection::WatchVideoForBus),
                    Color{0.55f, 0.2f, 0.6f, 1});
  g->WatchVideoBtn = &watch->gameObject();
  g->watchVideoText = Caption(watch, "watchVideoText", Color::White());
  g->watchVideoText->fontSize = 30;

  BuildTireButtons(p);

  Btn("OnPlayerSelectionBackBtnClick", p, {40, 200, 220, 90}, "BACK",
      Call(menu, &MainMenuManager::OnPlayerSelectionBackBtnClick), kGrey)
      ;
  Btn("OnPlayerCustomizeBtnClick", p, {40, 310, 220, 90}, "CUSTOMIZE",
      Call(menu, &MainMenuManager::OnPlayerCustomizeBtnClick), kGrey)
      ;

  auto insufficient = [&](const std::string& name, const std::string& text) {
    auto* panel = menucontent::Panel(name, m.root, {0, 0, 1920, 1080}, kDim);
    auto* box = content::Panel(name + "Box", &panel->transform(), {560, 340, 800, 400}, kPanel);
    content::Label(name + "Text", &box->transform(), {580, 560, 760, 120}, text, 40);
    Btn(name + "Close", &box->transform(), {810, 380, 300, 100}, "OK",
        [h = Handle<GameObject>(panel)] {
          if (h) h->SetActive(false);
        },
        kGrey);
    return panel;
  };
  g->insufficientCoinsPanel = insufficient("insufficientCoinsPanel", "Not enough coins");
  g->insufficientDiamondsPanel = insufficient("insufficientDiamondsPanel", "Not enough diamonds");
  auto* confetti = GameObject::Create("confettiParticle", p);
  confetti->SetActive(false);
  g->confettiParticle = confetti;

  auto* custom = menucontent::Panel("playerCustomization", m.root, {1460, 200, 420, 600}, kPanel);
  menu->playerCustomization = custom;
  content::Label("CustomizationTitle", &custom->transform(), {1480, 700, 380, 80}, "CUSTOMIZE", 44, kGold);
  content::Label("CustomizationHint", &custom->transform(), {1480, 450, 380, 200}, "Paint and parts arrive soon.", 30);
  Btn("OnPlayerCustomizationBackBtnClick", &custom->transform(), {1520, 240, 300, 100}, "BACK",
      Call(menu, &MainMenuManager::OnPlayerCustomizationBackBtnClick), kGrey);
}

GameObject* SelectionPanel(Built& m, const std::string& name, const std::string& title) {
  auto* panel = menucontent::Panel(name, m.root, {0, 0, 1920, 1080}, Color{0.05f, 0.07f, 0.12f, 0.85f});
  content::Label(name + "Title", &panel->transform(), {460, 920, 1000, 110}, title, 64, kGold);
  return panel;
}

// A row of choice buttons with their highlight frames.
std::vector<Handle<GameObject>> ChoiceRow(Transform* p, const std::string& prefix, const std::vector<std::string>& captions,
                                          std::function<std::function<void()>(int)> handler, float y,
                                          std::vector<Handle<Text>>* below = nullptr) {
  std::vector<Handle<GameObject>> frames;
  float w = 300, gap = 40;
  float total = static_cast<float>(captions.size()) * w + static_cast<float>(captions.size() - 1) * gap;
  float x = (1920 - total) / 2;
  for (size_t i = 0; i < captions.size(); ++i) {
    Rect r{x, y, w, 300};
    auto* b = Btn(prefix + std::to_string(i), p, r, captions[i], handler(static_cast<int>(i)),
                  Color{0.18f + 0.08f * static_cast<float>(i), 0.3f, 0.55f, 1});
    frames.push_back(Frame("highlighter" + std::to_string(i), &b->transform(), r));
    if (below) below->push_back(content::Label(prefix + "Best" + std::to_string(i), p, {x, y - 60, w, 50}, "", 26));
    x += w + gap;
  }
  return frames;
}

void NextBack(Transform* p, const std::string& next, std::function<void()> onNext, const std::string& back,
              std::function<void()> onBack) {
  Btn(next, p, {1560, 60, 320, 120}, "NEXT", std::move(onNext), kGreen);
  Btn(back, p, {40, 60, 260, 110}, "BACK", std::move(onBack), kGrey);
}

void BuildSelectionPanels(Built& m) {
  auto* menu = m.menu;
  // Modes.
  auto* modes = SelectionPanel(m, "modeSlectionPanel", "SELECT MODE");
  menu->modeSlectionPanel = modes;
  auto* msm = modes->AddComponent<ModeSelectionManager>();
  const std::vector<std::string> kModes = {"Highway", "Circuit Race", "Stunt Levels", "Free Ride", "Open World"};
  msm->highlighters = ChoiceRow(&modes->transform(), "ModeSelectionManager.OnModeBtnClick", kModes,
                                [msm](int i) {
                                  Handle<ModeSelectionManager> h(msm);
                                  return [h, i] {
                                    if (!h) return;
                                    h->OnModeBtnClick(i);
                                    // The pressed mode shows its frame.
                                    if (auto& f = h->highlighters[static_cast<size_t>(i)]) f->SetActive(true);
                                  };
                                },
                                420);
  for (int i = 0; i < 5; ++i) {
    auto* r = content::Label("Renders" + std::to_string(i), &modes->transform(), {460, 250, 1000, 100},
                             kModes[static_cast<size_t>(i)] + " - press Next to go", 40, kGold);
    r->gameObject().SetActive(i == 0);
    msm->Renders.push_back(&r->gameObject());
  }
  if (!msm->highlighters.empty()) msm->highlighters[0]->SetActive(true);
  NextBack(&modes->transform(), "OnModeSelectionNextBtn", Call(menu, &MainMenuManager::OnModeSelectionNextBtn),
           "OnModeSelectionBackBtnClick", Call(menu, &MainMenuManager::OnModeSelectionBackBtnClick));

  // Environments (highway) and tracks (racing) share one manager.
  auto* envHolder = content::Layer("EnvSelectionManager", m.root);
  auto* esm = envHolder->AddComponent<EnvSelectionManager>();
  menu->envSelection = Handle<EnvSelectionManager>(esm);
  auto envHandler = [esm](int i) { return Call(esm, &EnvSelectionManager::OnModeBtnClick, i); };
  auto* env = SelectionPanel(m, "envSelectionPanel", "SELECT ENVIRONMENT");
  menu->envSelectionPanel = env;
  esm->highlighters = ChoiceRow(&env->transform(), "EnvSelectionManager.OnModeBtnClick", {"Desert Road", "City Night", "Snow Pass"},
                                envHandler, 420);
  NextBack(&env->transform(), "OnEnvSelectionNextBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionNextBtnClick),
           "OnEnvSelectionBackBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionBackBtnClick));
  auto* racing = SelectionPanel(m, "envSelectionPanel_Racing", "SELECT TRACK");
  menu->envSelectionPanel_Racing = racing;
  // Two rows of track buttons, as many as the race has environments.
  auto tracks = menucontent::RaceTrackButtons();
  for (size_t i = 0; i < tracks.size(); ++i) {
    float w = 300, gap = 40;
    size_t perRow = (tracks.size() + 1) / 2;
    size_t col = i % perRow, row = i / perRow;
    float total = static_cast<float>(perRow) * w + static_cast<float>(perRow - 1) * gap;
    Rect r{(1920 - total) / 2 + static_cast<float>(col) * (w + gap), row == 0 ? 560.0f : 280.0f, w, 220};
    auto* b = Btn("EnvSelectionManager.OnModeBtnClick" + std::to_string(i), &racing->transform(), r, tracks[i],
                  envHandler(static_cast<int>(i)), Color{0.18f + 0.05f * static_cast<float>(col), 0.3f, 0.55f, 1});
    esm->highlighters_racing.push_back(Frame("highlighter" + std::to_string(i), &b->transform(), r));
  }
  NextBack(&racing->transform(), "OnEnvSelectionNextBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionNextBtnClick),
           "OnEnvSelectionBackBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionBackBtnClick));

  // Highway variants.
  auto* hw = SelectionPanel(m, "HighwayTypeSelectionPanel", "SELECT VARIANT");
  menu->HighwayTypeSelectionPanel = hw;
  auto* htm = hw->AddComponent<HighwayType_Manager>();
  std::vector<Handle<Text>> best;
  htm->highlighters = ChoiceRow(&hw->transform(), "HighwayType_Manager.OnModeBtnClick",
                                {"One Way", "Two Way", "Time Attack", "Bomb"},
                                [htm](int i) { return Call(htm, &HighwayType_Manager::OnModeBtnClick, i); }, 420, &best);
  best[0]->gameObject().name("oneway_bestscore");
  best[1]->gameObject().name("twoway_bestscore");
  best[2]->gameObject().name("timer_bestscore");
  best[3]->gameObject().name("bomb_bestscore");
  htm->oneway_bestscore = best[0];
  htm->twoway_bestscore = best[1];
  htm->timer_bestscore = best[2];
  htm->bomb_bestscore = best[3];
  NextBack(&hw->transform(), "OnHighwayTypeNextBtnClick", Call(menu, &MainMenuManager::OnHighwayTypeNextBtnClick),
           "OnHighwayTypeBackBtnClick", Call(menu, &MainMenuManager::OnHighwayTypeBackBtnClick));

  // Stunt levels: the unlocked ones can be picked.
  auto* stunt = SelectionPanel(m, "StuntModeLevelPanel", "SELECT STUNT LEVEL");
  menu->StuntModeLevelPanel = stunt;
  int unlocked = PlayerPrefHandler::GetTotalStuntBorderLevelsCompleted();
  std::vector<Handle<GameObject>>* framesOut = new std::vector<Handle<GameObject>>();
  std::shared_ptr<std::vector<Handle<GameObject>>> frames(framesOut);
  *frames = ChoiceRow(&stunt->transform(), "StuntLevelBtn", {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"},
                      [frames](int i) {
                        return [frames, i] {
                          MainMenuManager::selectedStuntModeLevelIndex = i;
                          if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
                          for (auto& f : *frames)
                            if (f) f->SetActive(false);
                          if (auto& f = (*frames)[static_cast<size_t>(i)]) f->SetActive(true);
                        };
                      },
                      420);
  for (int i = 0; i < 5; ++i)
    if (auto* b = Named("StuntLevelBtn" + std::to_string(i))) b->GetComponent<Button>()->interactable(i <= unlocked);
  MainMenuManager::selectedStuntModeLevelIndex = std::clamp(MainMenuManager::selectedStuntModeLevelIndex, 0, 4);
  (*frames)[static_cast<size_t>(MainMenuManager::selectedStuntModeLevelIndex)]->SetActive(true);
  NextBack(&stunt->transform(), "StuntLevelNextBtnClick", Call(menu, &MainMenuManager::StuntLevelNextBtnClick),
           "StuntLevelBack", Call(menu, &MainMenuManager::StuntLevelBack));
}


void BuildLevelPanels(Built& m) {
  auto* menu = m.menu;
  auto open = [](const char* button, GameObject* panel, MainMenuManager* menu) {
    Named(button)->GetComponent<Button>()->onClick.AddListener([p = Handle<GameObject>(panel), h = Handle<MainMenuManager>(menu)] {
      if (!h || !p) return;
      h->PlayButtonClicksfx();
      if (h->mainMenuPanel) h->mainMenuPanel->SetActive(false);
      p->SetActive(true);
    });
  };
  auto back = [](const char* name, Transform* parent, GameObject* panel, MainMenuManager* menu) {
    Btn(name, parent, {40, 60, 260, 110}, "BACK", [p = Handle<GameObject>(panel), h = Handle<MainMenuManager>(menu)] {
      if (p) p->SetActive(false);
      if (h && h->mainMenuPanel) h->mainMenuPanel->SetActive(true);
    }, kGrey);
  };

  // Career and off-road levels.
  auto* levels = SelectionPanel(m, "LevelSelectionPanel", "SELECT LEVEL");
  auto* lsm = levels->AddComponent<LevelSelectionManager>();
  Transform* lp = &levels->transform();
  content::Label("CareerTitle", lp, {160, 760, 400, 60}, "Career", 40, kGold);
  content::Label("OffRoadTitle", lp, {160, 460, 400, 60}, "Off-road", 40, kGold);
  for (int track = 0; track < 2; ++track) {
    float y = track == 0 ? 580 : 280;
    for (int i = 0; i < 6; ++i) {
      Rect r{160 + 270.0f * static_cast<float>(i), y, 220, 160};
      std::string prefix = track == 0 ? "cmLevelButtons" : "OffRoadLevelButtons";
      auto* b = Btn(prefix + std::to_string(i), lp, r, "", nullptr, Color{0.2f, 0.35f, 0.55f, 1});
      b->interactable(false);
      auto* heading = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
      heading->fontSize = 56;
      auto* lock = content::Panel((track == 0 ? "cmLockedImages" : "OffRoadLockedImages") + std::to_string(i),
                                  &b->transform(), {r.x + 160, r.y + 100, 50, 50}, Color{0.9f, 0.2f, 0.2f, 1});
      lock->GetComponent<Image>()->raycastTarget = false;
      auto* frame = Frame((track == 0 ? "cmLevelHighlighters" : "OffRoadHighlighters") + std::to_string(i), &b->transform(), r);
      if (track == 0) {
        lsm->cmLevelButtons.push_back(b);
        lsm->cmLevelHeadings.push_back(heading);
        lsm->cmLockedImages.push_back(lock);
        lsm->cmLevelHighlighters.push_back(frame);
      } else {
        lsm->OffRoadLevelButtons.push_back(b);
        lsm->OffRoadHeadings.push_back(heading);
        lsm->OffRoadLockedImages.push_back(lock);
        lsm->OffRoadHighlighters.push_back(frame);
      }
    }
  }
  for (auto [field, name] : {std::pair{&lsm->cmLevel_watchVideo, "cmLevel_watchVideo"},
                             std::pair{&lsm->offRoadLevel_watchVideo, "offRoadLevel_watchVideo"}}) {
    auto* marker = content::Panel(name, lp, {0, 0, 70, 50}, Color{0.8f, 0.3f, 0.8f, 1});
    marker->GetComponent<Image>()->raycastTarget = false;
    marker->SetActive(false);
    *field = marker;
  }
  // A level picked, the bike comes next.
  for (auto [field, name] : {std::pair{&lsm->nextBtn, "LevelSelectionManager.nextBtn"},
                             std::pair{&lsm->nxtBtn_offroad, "nxtBtn_offroad"}}) {
    auto* b = Btn(name, lp, {1560, 60, 320, 120}, "NEXT", [p = Handle<GameObject>(levels), h = Handle<MainMenuManager>(menu)] {
      if (p) p->SetActive(false);
      if (h) {
        if (h->mainMenuPanel) h->mainMenuPanel->SetActive(true);
        h->OnMainMenuPlayBtnClick();
      }
    }, kGreen);
    b->gameObject().SetActive(false);
    *field = &b->gameObject();
  }
  back("LevelSelectionBack", lp, levels, menu);
  open("OpenLevels", levels, menu);

  // Challenges.
  auto* challenges = SelectionPanel(m, "challengeSelection", "CHALLENGES");
  auto* cs = challenges->AddComponent<ChallengeSelection>();
  cs->modeSelectionPanel = menu->mainMenuPanel;
  cs->selectedLevelSprite = "ChallengeSelected";
  cs->unlockLevelSprite = "ChallengeOpen";
  cs->lockLevelSprite = "ChallengeLocked";
  cs->selectedBikeIcon = "BikeIconSelected";
  cs->unlockedBikeIcon = "BikeIconOpen";
  cs->lockedBikedIcon = "BikeIconLocked";
  const char* kChallenges[] = {"Ride 2 km without a crash", "Hold a wheelie for 5 seconds", "Reach 150 km/h",
                               "Finish a stunt level in 60 seconds"};
  cs->challengeDescription = content::Label("challengeDescription", &challenges->transform(), {360, 250, 1200, 80}, "", 40);
  for (int i = 0; i < 4; ++i) {
    Rect r{260 + 360.0f * static_cast<float>(i), 420, 320, 300};
    auto* b = Btn("challengeButtons" + std::to_string(i), &challenges->transform(), r,
                  "Challenge " + std::to_string(i + 1), Call(cs, &ChallengeSelection::SelectChallenge, i),
                  Color::White());
    ChallengeButtons entry;
    entry.lvlButtonImage = b->GetComponent<Image>();
    entry.lvlButtonImage->type = Image::Type::Sliced;
    entry.lvlButtonImage->sprite = "ChallengeLocked";
    entry.bikeIcon = content::Panel("bikeIcon" + std::to_string(i), &b->transform(), {r.x + 100, r.y + 190, 120, 80},
                                    Color::White())->GetComponent<Image>();
    entry.bikeIcon->sprite = "BikeIconLocked";
    entry.bikeIcon->preserveAspect = true;
    entry.bikeIcon->raycastTarget = false;
    entry.challengeDescription = kChallenges[i];
    cs->challengeButtons.push_back(entry);
  }
  Btn("ChallengeSelection.OnClickBack", &challenges->transform(), {40, 60, 260, 110}, "BACK",
      Call(cs, &ChallengeSelection::OnClickBack), kGrey);
  open("OpenChallenges", challenges, menu);
}

void BuildDailyRewards(Built& m) {
  auto* panel = menucontent::Panel("dailyRewardsPanel", m.root, {0, 0, 1920, 1080}, kDim);
  m.menu->dailyRewardsPanel = panel;
  auto* box = content::Panel("dailyRewardsBox", &panel->transform(), {260, 240, 1400, 620}, kPanel);
  Transform* b = &box->transform();
  content::Label("dailyRewardsTitle", b, {560, 760, 800, 90}, "DAILY REWARDS", 60, kGold);
  auto* calendar = panel->AddComponent<DailyRewardCalendar>();
  const DailyReward kWeek[] = {{"coins", 100}, {"coins", 200}, {"diamonds", 5}, {"coins", 400},
                               {"diamonds", 10}, {"coins", 800}, {"diamonds", 25}};
  for (int i = 0; i < DailyRewardCalendar::kDays; ++i) {
    const DailyReward& r = kWeek[i];
    calendar->rewards.push_back(r);
    Rect rect{300 + 190.0f * static_cast<float>(i), 420, 170, 260};
    auto* day = Btn("dayButtons" + std::to_string(i), b, rect,
                    "Day " + std::to_string(i + 1) + "\n" + std::to_string(r.amount) + " " + r.kind, nullptr,
                    r.kind == "coins" ? Color{0.5f, 0.4f, 0.15f, 1} : Color{0.15f, 0.4f, 0.6f, 1});
    calendar->dayButtons.push_back(day);
    calendar->todayMarks.push_back(Frame("todayMark" + std::to_string(i), &day->transform(), rect));
    auto* claimed = content::Label("claimedMark" + std::to_string(i), &day->transform(), {rect.x, 430, 170, 50}, "CLAIMED", 26, kGreen);
    calendar->claimedMarks.push_back(&claimed->gameObject());
  }
  calendar->statusText = content::Label("dailyRewardsStatus", b, {560, 345, 800, 50}, "", 34);
  Handle<MainMenuManager> menu(m.menu);
  calendar->onClaim.AddListener([menu](int, const DailyReward& r) {
    if (r.kind == "coins") PlayerPrefHandler::AddTotalCoins(r.amount);
    else if (r.kind == "diamonds") PlayerPrefHandler::AddTotalDiamonds(r.amount);
    if (menu) {
      menu->UpdateCash();
      menu->UpdateDiamonds();
    }
  });
  Btn("OnCloseDailyRewardBtnClick", b, {810, 260, 300, 80}, "CLOSE",
      Call(m.menu, &MainMenuManager::OnCloseDailyRewardBtnClick), kGrey);
}

// The game services' leaderboards and achievements, in a panel over the menu.
GameObject* BuildServiceBoard(Built& m) {
  auto* panel = menucontent::Panel("ServiceBoardPanel", m.root, {0, 0, 1920, 1080}, kDim);
  auto* box = content::Panel("ServiceBoardBox", &panel->transform(), {460, 190, 1000, 700}, kPanel);
  auto* board = panel->AddComponent<ServiceBoardPanel>();
  board->panel = panel;
  board->title = content::Label("ServiceBoardTitle", &box->transform(), {560, 780, 800, 90}, "", 60, kGold);
  board->body = content::Label("ServiceBoardText", &box->transform(), {540, 330, 840, 430}, "", 40);
  Btn("ServiceBoardClose", &box->transform(), {810, 220, 300, 90}, "CLOSE", Call(board, &ServiceBoardPanel::Close), kGrey);
  Handle<ServiceBoardPanel> h(board);
  Handle<MainMenuManager> menu(m.menu);
  Named("OnLeaderboardBtnClick")->GetComponent<Button>()->onClick.AddListener([h, menu] {
    if (menu) menu->PlayButtonClicksfx();
    if (h) h->ShowLeaderboards();
  });
  Named("OnAchievementBtnClick")->GetComponent<Button>()->onClick.AddListener([h, menu] {
    if (menu) menu->PlayButtonClicksfx();
    if (h) h->ShowAchievements();
  });
  return panel;
}

void BuildLoading(Built& m) {
  auto* panel = menucontent::Panel("loadingScreen", m.root, {0, 0, 1920, 1080}, Color{0.04f, 0.05f, 0.08f, 1});
  m.menu->loadingScreen = panel;
  content::Label("loadingTitle", &panel->transform(), {460, 560, 1000, 120}, "LOADING...", 72, kGold);
  m.menu->loadingBar = content::Bar("loadingBar", &panel->transform(), {360, 300, 1200, 50}, 1);
}

}  // namespace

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

  for (auto* list : {&menu->coinTexts, &menu->diamondTexts, &menu->vcTexts})
    for (auto& t : *list) t->gameObject().AddComponent<TextPopUp>();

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
