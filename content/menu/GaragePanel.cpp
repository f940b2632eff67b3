// The garage: bike selection and customisation.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <memory>
#include <string>

#include "bike/CustomCameraController.h"
#include "bike/TouchInputHandler.h"
#include "menu/Lane_PlayerSelection.h"
#include "menu/MainMenuManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent::mainmenu {

namespace {

// The tire slots beside the bike: the chosen one framed in gold, the free
// ones plain, the last one locked. Choosing moves the gold frame.
void BuildTireButtons(Transform* p) {
  // The choice lives in the frame sprites alone; no index is stored or passed on.
  content::Label("TiresLabel", p, {40, 570, 480, 50}, "TIRES", 32, kGold);
  struct Slot {
    const char* icon;
    bool locked;
  };
  const Slot kSlots[] = {{"Tire_Street", false}, {"Tire_Sport", false}, {"Tire_Offroad", true}};
  // Shared by the listeners, which outlive this function. Because they all point at one vector,
  // the listener of the first slot also sees frames added after it.
  auto frames = std::make_shared<std::vector<Handle<Image>>>();
  for (int i = 0; i < 3; ++i) {
    // Slots start at x 40, 210 and 380; the last ends at 520, level with the right end of the
    // label above.
    Rect r{40 + 170.0f * static_cast<float>(i), 430, 140, 130};
    auto* b = Btn("TireButton" + std::to_string(i), p, r, "", nullptr, Color::White());
    auto* frame = b->GetComponent<Image>();
    frame->type = Image::Type::Sliced;
    frame->sprite = kSlots[i].locked ? "TireButtonLocked" : i == 0 ? "TireButtonSelected" : "TireButtonUnselected";
    frames->push_back(Handle<Image>(frame));
    // Centred in the slot: 25 + 90 + 25 makes its width of 140, and 20 + 90 + 20 its height of
    // 130.
    auto* icon = content::Panel("centerIconImage", &b->transform(), {r.x + 25, r.y + 20, 90, 90}, Color::White())
                     ->GetComponent<Image>();
    icon->sprite = kSlots[i].icon;
    icon->preserveAspect = true;
    // Icon and lock lie over the button, so they let taps through to it.
    icon->raycastTarget = false;
    if (kSlots[i].locked) {
      icon->color = Color{0.55f, 0.55f, 0.55f, 1};
      auto* lock = content::Panel("lockImage", &b->transform(), {r.x + 90, r.y + 80, 44, 44}, Color::White())
                       ->GetComponent<Image>();
      lock->sprite = "LockIcon";
      lock->raycastTarget = false;
      // A locked slot gets no listener. Its frame was still pushed above, which keeps list
      // positions equal to slot numbers.
      continue;
    }
    b->onClick.AddListener([frames, i] {
      // Covers the two free slots, so the locked frame at index 2 keeps its sprite. Tapping slot 1
      // sets frame 0 to unselected and frame 1 to selected. The bound has to follow kSlots, with
      // the free slots first.
      for (int k = 0; k < 2; ++k)
        if (Image* f = (*frames)[static_cast<size_t>(k)].get()) f->sprite = k == i ? "TireButtonSelected" : "TireButtonUnselected";
    });
  }
}

}  // namespace

// Needs m.menu and m.garage set, and the menu's Customization_Cam in place with a
// CustomCameraController on it. Most of the work is filling the garage script's fields, so that it
// can update the widgets later.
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
  // The handler holds its own copy of the area set in the layout above; change both together. It
  // spans x 700 to 1220, between arrows that end at 680 and begin at 1240, so a drag does not
  // start on an arrow.
  touch->rect = Rect{700, 180, 520, 700};
  touch->cameraController = menu->Customization_Cam->GetComponent<CustomCameraController>();

  content::Label("GarageTitle", p, {60, 960, 600, 90}, "GARAGE", 64, kGold);
  Btn("OnLeftBtnClick", p, {560, 440, 120, 160}, "<", Call(g, &Lane_PlayerSelection::OnLeftBtnClick), kGrey);
  Btn("OnRightBtnClick", p, {1240, 440, 120, 160}, ">", Call(g, &Lane_PlayerSelection::OnRightBtnClick), kGrey);
  g->bikeno = content::Label("bikeno", p, {810, 980, 300, 60}, "", 36);
  g->bikename = content::Label("bikename", p, {710, 900, 500, 80}, "", 52, kGold);
  g->lockimage = content::Panel("lockimage", p, {570, 700, 100, 100}, Color::White());
  LockMark(*g->lockimage->GetComponent<Image>());
  content::Label("lockimageText", &g->lockimage->transform(), {550, 650, 140, 44}, "LOCKED", 26);

  // Statistics.
  auto* spec = content::Panel("SpecificationPanel", p, {1460, 420, 420, 400}, kPanel);
  g->SpecificationPanel = spec;
  Transform* s = &spec->transform();
  float y = 740;
  // Each row carries a pointer to the garage field it fills, so the loop stores the new bar
  // directly in the script.
  for (auto [field, name, label] : {std::tuple{&g->speed_filler, "speed_filler", "Speed"},
                                    std::tuple{&g->power_filler, "power_filler", "Power"},
                                    std::tuple{&g->brake_filler, "brake_filler", "Brake"},
                                    std::tuple{&g->handling_filler, "handling_filler", "Handling"},
                                    std::tuple{&g->acceleration_filler, "acceleration_filler", "Acceleration"}}) {
    content::Label(std::string(name) + "Label", s, {1480, y, 380, 30}, label, 26);
    *field = Fill(name, s, {1480, y - 30, 380, 24}, kGold);
    // Five rows go from y 740 down to 460. The last bar lies at 430, just above the panel's edge
    // at 420, so a sixth row needs a taller panel.
    y -= 70;
  }

  // Bike buttons along the bottom.
  const auto& bikes = menucontent::GarageBikes();
  // Buttons are 190 wide at a step of 205. Eight end at x 1765; a ninth would reach 1970, past the
  // 1920 reference width.
  float x = 140;
  for (size_t i = 0; i < bikes.size(); ++i) {
    Rect r{x, 40, 190, 120};
    auto* b = Btn("BikeSelctionbtns" + std::to_string(i), p, r, "", Call(g, &Lane_PlayerSelection::BusBtnClick, static_cast<int>(i)),
                  bikes[i].body);
    Transform* bt = &b->transform();
    // Children: 0 selection frame, 1 lock badge, 2 caption (from the helper), 3 name label.
    auto* caption = bt->GetChild(0);
    if (auto* c = caption->gameObject().GetComponent<Text>()) {
      // Narrowed to 140 so that it stops short of the lock badge, which starts at x + 146. Both
      // the text's own rect and its layout are updated to keep them in step.
      c->rect = Rect{x, 100, 140, 50};
      SetLayout(caption->gameObject(), content::Within(c->rect, r));
    }
    auto* frame = Frame("Frame", bt, r);
    (void)frame;
    auto* lock = content::Panel("Lock", bt, {x + 146, 116, 44, 44}, Color::White());
    LockMark(*lock->GetComponent<Image>());
    lock->transform().SetSiblingIndex(1);
    caption->SetSiblingIndex(2);
    // Dark names on the light paints, so every name reads.
    const Color& paint = bikes[i].body;
    // A weighted brightness, with green counting most. Pure yellow gives 0.89 and gets a dark
    // name; pure red gives 0.3 and pure green 0.59, so both get white.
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
  // Calls the same OnBuyBtnClick as the coins button with no argument, so the currency has to be
  // worked out inside that method.
  auto* gems = Btn("diamondsBtn", p, {1560, 160, 320, 120}, "", Call(g, &Lane_PlayerSelection::OnBuyBtnClick),
                   Color{0.4f, 0.8f, 1, 1});
  g->diamondsBtn = &gems->gameObject();
  g->diamondsAmountText = Caption(gems, "diamondsAmountText", Color::Black());
  auto* video = Btn("videoBtn", p, {1560, 160, 320, 120}, "", Call(g, &Lane_PlayerSelection::WatchVideoForBus),
                    Color{0.8f, 0.3f, 0.8f, 1});
  g->videoBtn = &video->gameObject();
  g->videosWatchedText = Caption(video, "videosWatchedText", Color::White());
  // Same action as the video button, but placed at y 300, above the shared spot that ends at 280,
  // so it can appear together with a price.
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

  // Parented to the menu root rather than the garage panel, so hiding the garage does not hide the
  // note. The lambda captures by reference because it runs only within this function; the OK
  // listener keeps a Handle by value.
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
  // Starts inactive; the garage script holds it for when it is wanted.
  confetti->SetActive(false);
  g->confettiParticle = confetti;

  // Also on the root, apart from the selection panel, and in the same right-hand column (x 1460 to
  // 1880) as the statistics.
  auto* custom = menucontent::Panel("playerCustomization", m.root, {1460, 200, 420, 600}, kPanel);
  menu->playerCustomization = custom;
  content::Label("CustomizationTitle", &custom->transform(), {1480, 700, 380, 80}, "CUSTOMIZE", 44, kGold);
  content::Label("CustomizationHint", &custom->transform(), {1480, 450, 380, 200}, "Paint and parts arrive soon.", 30);
  Btn("OnPlayerCustomizationBackBtnClick", &custom->transform(), {1520, 240, 300, 100}, "BACK",
      Call(menu, &MainMenuManager::OnPlayerCustomizationBackBtnClick), kGrey);
}

}  // namespace menucontent::mainmenu
