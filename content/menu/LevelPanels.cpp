// The level and challenge selection panels.
#include "content/menu/MainMenuPanels.h"

#include <algorithm>
#include <string>

#include "menu/ChallengeSelection.h"
#include "menu/LevelSelectionManager.h"
#include "menu/MainMenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace kick;

namespace menucontent::mainmenu {

// Builds the level and challenge selection panels and wires them to the main menu.
// BuildMainMenuPanel has to run first: the buttons OpenLevels and OpenChallenges are looked up by
// name and dereferenced at once, and menu->mainMenuPanel is handed on to ChallengeSelection. Each
// panel gets its own behaviour component, whose lists and fields are filled in as the widgets are
// made. The click callbacks written here hold handles and test them, so a click that comes after
// an object is gone skips that object.
void BuildLevelPanels(Built& m) {
  auto* menu = m.menu;
  // Adds a listener to a button that already exists. The main menu panel is read from the manager
  // at each click, not captured here.
  auto open = [](const char* button, GameObject* panel, MainMenuManager* menu) {
    Named(button)->GetComponent<Button>()->onClick.AddListener([p = Handle<GameObject>(panel), h = Handle<MainMenuManager>(menu)] {
      if (!h || !p) return;
      h->PlayButtonClicksfx();
      if (h->mainMenuPanel) h->mainMenuPanel->SetActive(false);
      p->SetActive(true);
    });
  };
  // The reverse swap. The two handles are tested separately, so the panel still closes if the
  // manager is gone.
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
      // A step of 270 with buttons 220 wide leaves gaps of 50; for i = 5, x is 1510 and the right
      // edge 1730, within the 1920 layout.
      Rect r{160 + 270.0f * static_cast<float>(i), y, 220, 160};
      std::string prefix = track == 0 ? "cmLevelButtons" : "OffRoadLevelButtons";
      auto* b = Btn(prefix + std::to_string(i), lp, r, "", nullptr, Color{0.2f, 0.35f, 0.55f, 1});
      b->interactable(false);
      // The caption is child 0 only until Frame runs below, since Frame makes itself the first
      // sibling. Fetch it before that call.
      auto* heading = b->transform().GetChild(0)->gameObject().GetComponent<Text>();
      heading->fontSize = 56;
      // Child rectangles use the panel's coordinates, not the button's, hence r.x and r.y. The
      // lock ends 10 units inside the top right corner.
      auto* lock = content::Panel((track == 0 ? "cmLockedImages" : "OffRoadLockedImages") + std::to_string(i),
                                  &b->transform(), {r.x + 160, r.y + 100, 50, 50}, Color::White());
      LockMark(*lock->GetComponent<Image>());
      auto* frame = Frame((track == 0 ? "cmLevelHighlighters" : "OffRoadHighlighters") + std::to_string(i), &b->transform(), r);
      // The four lists of a track grow together, so index i means the same level in each of them.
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
  // Pointers to the manager's fields let one loop body build both markers and store each in its
  // own field.
  for (auto [field, name] : {std::pair{&lsm->cmLevel_watchVideo, "cmLevel_watchVideo"},
                             std::pair{&lsm->offRoadLevel_watchVideo, "offRoadLevel_watchVideo"}}) {
    auto* marker = content::Panel(name, lp, {0, 0, 70, 50}, Color{0.8f, 0.3f, 0.8f, 1});
    // The marker must not catch clicks meant for a button it lies over.
    marker->GetComponent<Image>()->raycastTarget = false;
    marker->SetActive(false);
    *field = marker;
  }
  // A level picked, the bike comes next.
  for (auto [field, name] : {std::pair{&lsm->nextBtn, "LevelSelectionManager.nextBtn"},
                             std::pair{&lsm->nxtBtn_offroad, "nxtBtn_offroad"}}) {
    // Shows the main menu again before running the handler that PLAY also calls, so the flow goes
    // on as if PLAY had been pressed there.
    auto* b = Btn(name, lp, {1560, 60, 320, 120}, "NEXT", [p = Handle<GameObject>(levels), h = Handle<MainMenuManager>(menu)] {
      if (p) p->SetActive(false);
      if (h) {
        if (h->mainMenuPanel) h->mainMenuPanel->SetActive(true);
        h->OnMainMenuPlayBtnClick();
      }
    }, kGreen);
    // Both NEXT buttons fill the same rectangle and start hidden.
    b->gameObject().SetActive(false);
    *field = &b->gameObject();
  }
  back("LevelSelectionBack", lp, levels, menu);
  open("OpenLevels", levels, menu);

  // Challenges.
  auto* challenges = SelectionPanel(m, "challengeSelection", "CHALLENGES");
  auto* cs = challenges->AddComponent<ChallengeSelection>();
  // Despite its name, this field receives the main menu panel.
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
    // The bound i is also the position of this button's entry in challengeButtons, so entries have
    // to be added in loop order.
    auto* b = Btn("challengeButtons" + std::to_string(i), &challenges->transform(), r,
                  "Challenge " + std::to_string(i + 1), Call(cs, &ChallengeSelection::SelectChallenge, i),
                  Color::White());
    ChallengeButtons entry;
    entry.lvlButtonImage = b->GetComponent<Image>();
    entry.lvlButtonImage->type = Image::Type::Sliced;
    entry.lvlButtonImage->sprite = "ChallengeLocked";
    // Centred across the button: 100 units on each side of an icon 120 wide make up the 320.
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

}  // namespace menucontent::mainmenu
