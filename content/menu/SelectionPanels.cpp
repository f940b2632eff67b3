// The mode, environment, highway-type and stunt-level choices.
#include "content/UiBuild.h"
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "content/RaceContent.h"
#include "content/menu/TrackCard.h"
#include "menu/EnvSelectionManager.h"
#include "menu/HighwayType_Manager.h"
#include "menu/MainMenuManager.h"
#include "menu/ModeSelectionManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

namespace menucontent::mainmenu {

namespace {

// A row of choice buttons with their highlight frames.
std::vector<Handle<GameObject>> ChoiceRow(Transform* p, const std::string& prefix, const std::vector<std::string>& captions,
                                          std::function<std::function<void()>(int)> handler, float y,
                                          std::vector<Handle<Text>>* below = nullptr) {
  // Kept in caption order, so frame i belongs to button i; the click handlers index by that.
  std::vector<Handle<GameObject>> frames;
  float w = 300, gap = 40;
  // Centres the row on the 1920-wide layout. Five captions take 5 * 300 + 4 * 40 = 1660 units and
  // start at x 130; three take 980 and start at 470.
  float total = static_cast<float>(captions.size()) * w + static_cast<float>(captions.size() - 1) * gap;
  float x = (1920 - total) / 2;
  for (size_t i = 0; i < captions.size(); ++i) {
    Rect r{x, y, w, 300};
    // The handler factory runs here, once per button, and what it returns is the function the
    // click will call.
    auto* b = Btn(prefix + std::to_string(i), p, r, captions[i], handler(static_cast<int>(i)),
                  Color{0.18f + 0.08f * static_cast<float>(i), 0.3f, 0.55f, 1});
    frames.push_back(Frame("highlighter" + std::to_string(i), &b->transform(), r));
    // An empty label 50 high, placed 60 under the button's lower edge, which leaves a gap of 10.
    // Rows that pass no list get no labels.
    if (below) below->push_back(content::Label(prefix + "Best" + std::to_string(i), p, {x, y - 60, w, 50}, "", 26));
    x += w + gap;
  }
  return frames;
}

// Puts the two navigation buttons in the same corners on each selection panel; just their names
// and actions differ.
void NextBack(Transform* p, const std::string& next, std::function<void()> onNext, const std::string& back,
              std::function<void()> onBack) {
  Btn(next, p, {1560, 60, 320, 120}, "NEXT", std::move(onNext), kGreen);
  Btn(back, p, {40, 60, 260, 110}, "BACK", std::move(onBack), kGrey);
}

}  // namespace

// Builds the panels for mode, environment, track, highway variant and stunt level. Each gets a row
// or grid of choices whose highlight frames go to its manager, plus NEXT and BACK wired to
// MainMenuManager. Stunt levels have no manager of their own, so their buttons do the highlighting
// themselves.
void BuildSelectionPanels(Built& m) {
  auto* menu = m.menu;
  // Modes.
  auto* modes = SelectionPanel(m, "modeSlectionPanel", "SELECT MODE");
  menu->modeSlectionPanel = modes;
  auto* msm = modes->AddComponent<ModeSelectionManager>();
  const std::vector<std::string> kModes = {"Highway", "Circuit Race", "Stunt Levels", "Free Ride", "Open World"};
  msm->highlighters = ChoiceRow(&modes->transform(), "ModeSelectionManager.OnModeBtnClick", kModes,
                                [msm](int i) {
                                  // The closure holds a handle instead of the raw pointer, so a
                                  // click after the manager is gone does nothing.
                                  Handle<ModeSelectionManager> h(msm);
                                  return [h, i] {
                                    if (!h) return;
                                    // The manager handles the click first and the frame is
                                    // switched on afterwards, so the pressed mode ends up framed
                                    // whatever the manager did to the frames.
                                    h->OnModeBtnClick(i);
                                    // The pressed mode shows its frame.
                                    if (auto& f = h->highlighters[static_cast<size_t>(i)]) f->SetActive(true);
                                  };
                                },
                                420);
  // Each mode's card: its mark over its name, down at the card's foot.
  const char* kModeIcons[] = {"IconNitro", "IconTrophy", "IconStar", "IconSteering", "IconCamera"};
  // Finds the cards again by the names ChoiceRow gave them. The icons are matched by index, so a
  // new mode needs an entry in kModeIcons and a higher bound in this loop and the next.
  for (int i = 0; i < 5; ++i)
    if (GameObject* card = Named("ModeSelectionManager.OnModeBtnClick" + std::to_string(i))) {
      if (card->transform().childCount() > 0)
        if (auto* caption = card->transform().GetChild(0)->gameObject().GetComponent<Text>())
          SetLayout(caption->gameObject(), Spread(Anchors::BottomStretch, {10, 20}, {-10, 90}));
      content::Icon("ModeIcon" + std::to_string(i), &card->transform(), At(Anchors::Top, {0, -40}, {150, 150}), kModeIcons[i]);
    }
  // One caption per mode, all in the same spot. Just the first starts visible, in step with the
  // first highlight frame switched on below.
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
  // Sits on a layer of its own under the root, so it belongs to neither of the two panels it
  // serves.
  auto* esm = envHolder->AddComponent<EnvSelectionManager>();
  menu->envSelection = Handle<EnvSelectionManager>(esm);
  // Both panels bind this same call, so an index means an environment on one and a track on the
  // other. Their frames go to separate lists, highlighters and highlighters_racing.
  auto envHandler = [esm](int i) { return Call(esm, &EnvSelectionManager::OnModeBtnClick, i); };
  auto* env = SelectionPanel(m, "envSelectionPanel", "SELECT ENVIRONMENT");
  menu->envSelectionPanel = env;
  esm->highlighters = ChoiceRow(&env->transform(), "EnvSelectionManager.OnModeBtnClick", {"Desert Road", "City Night", "Snow Pass"},
                                envHandler, 420);
  NextBack(&env->transform(), "OnEnvSelectionNextBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionNextBtnClick),
           "OnEnvSelectionBackBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionBackBtnClick));
  auto* racing = SelectionPanel(m, "envSelectionPanel_Racing", "SELECT TRACK");
  menu->envSelectionPanel_Racing = racing;
  // What the races have paid so far, where the next race is chosen.
  Text* credits = content::Label("RaceCreditsText", &racing->transform(), {460, 820, 1000, 70}, "", 44, kGold);
  content::ShowBalance(credits, Balance::Currency, "Credits : ", " Cr", true);
  // Two rows of track buttons, as many as the race has environments.
  auto tracks = menucontent::RaceTrackButtons();
  for (size_t i = 0; i < tracks.size(); ++i) {
    float w = 300, gap = 40;
    // Rounded up, so an odd count puts the extra button in the upper row and no third row can
    // arise: five tracks give three above and two below.
    size_t perRow = (tracks.size() + 1) / 2;
    size_t col = i % perRow, row = i / perRow;
    float total = static_cast<float>(perRow) * w + static_cast<float>(perRow - 1) * gap;
    // Both rows start at the same left edge, so a shorter second row lines up under the first
    // instead of being centred. The rows lie 280 apart with buttons 220 high, leaving 60 between
    // them.
    Rect r{(1920 - total) / 2 + static_cast<float>(col) * (w + gap), row == 0 ? 560.0f : 280.0f, w, 220};
    auto* b = Btn("EnvSelectionManager.OnModeBtnClick" + std::to_string(i), &racing->transform(), r, tracks[i],
                  envHandler(static_cast<int>(i)), Color{0.18f + 0.05f * static_cast<float>(col), 0.3f, 0.55f, 1});
    const auto& scenes = RaceTrackSceneNames();
    const auto info = RaceMenuTrackInfo();
    // The button list is as long as the track info, while the scene names may be fewer. A track
    // without a scene name keeps the plain button with its text.
    if (i < scenes.size() && i < info.size()) DressTrackCard(*b, r, scenes[i], info[i].raceType);
    // Pushed for each track, dressed or not, so the frame index stays equal to the button index.
    esm->highlighters_racing.push_back(Frame("highlighter" + std::to_string(i), &b->transform(), r));
  }
  NextBack(&racing->transform(), "OnEnvSelectionNextBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionNextBtnClick),
           "OnEnvSelectionBackBtnClick", Call(menu, &MainMenuManager::OnEnvSelectionBackBtnClick));

  // Highway variants.
  auto* hw = SelectionPanel(m, "HighwayTypeSelectionPanel", "SELECT VARIANT");
  menu->HighwayTypeSelectionPanel = hw;
  auto* htm = hw->AddComponent<HighwayType_Manager>();
  // Receives one score label per variant from ChoiceRow, in caption order. The fixed indices below
  // depend on that order and on there being four captions.
  std::vector<Handle<Text>> best;
  htm->highlighters = ChoiceRow(&hw->transform(), "HighwayType_Manager.OnModeBtnClick",
                                {"One Way", "Two Way", "Time Attack", "Bomb"},
                                [htm](int i) { return Call(htm, &HighwayType_Manager::OnModeBtnClick, i); }, 420, &best);
  // Replaces the generated name, here HighwayType_Manager.OnModeBtnClickBest0, with the one
  // matching the manager's field.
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
  // The click closures need the complete list of frames, which ChoiceRow returns only after the
  // closures are made. They share this vector, still empty when captured, and see the frames once
  // the assignment has filled it. The closures' copies also keep it alive after this function
  // returns.
  std::shared_ptr<std::vector<Handle<GameObject>>> frames(framesOut);
  *frames = ChoiceRow(&stunt->transform(), "StuntLevelBtn", {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"},
                      [frames](int i) {
                        return [frames, i] {
                          // The choice is kept in a static member, not on the panel, so it is
                          // recorded even when no menu instance is there to play the click sound.
                          MainMenuManager::selectedStuntModeLevelIndex = i;
                          if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
                          // Clears each frame before showing one, so a single level is highlighted
                          // at a time.
                          for (auto& f : *frames)
                            if (f) f->SetActive(false);
                          if (auto& f = (*frames)[static_cast<size_t>(i)]) f->SetActive(true);
                        };
                      },
                      420);
  // The count of completed levels also serves as the highest open index. With none completed Level
  // 1 is open; with two, Levels 1 to 3 are.
  for (int i = 0; i < 5; ++i)
    if (auto* b = Named("StuntLevelBtn" + std::to_string(i))) b->GetComponent<Button>()->interactable(i <= unlocked);
  // The static value can outlast an earlier menu, so it is forced into 0 to 4 before it indexes
  // the five frames; a 7 would become 4.
  MainMenuManager::selectedStuntModeLevelIndex = std::clamp(MainMenuManager::selectedStuntModeLevelIndex, 0, 4);
  (*frames)[static_cast<size_t>(MainMenuManager::selectedStuntModeLevelIndex)]->SetActive(true);
  NextBack(&stunt->transform(), "StuntLevelNextBtnClick", Call(menu, &MainMenuManager::StuntLevelNextBtnClick),
           "StuntLevelBack", Call(menu, &MainMenuManager::StuntLevelBack));
}

}  // namespace menucontent::mainmenu
