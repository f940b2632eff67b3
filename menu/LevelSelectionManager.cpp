/*
 * Wires the buttons of both level tracks, opens the playable ones and tracks the pick. Start reads
 * the two completed counts once, adds a click listener per button and then runs Unlock for each
 * track, so a count that changes later does not show until Start runs again. Clicks on either
 * track write the same static index, so the latest pick wins whichever track it came from; only
 * career picks also pulse their heading.
 */
#include "menu/LevelSelectionManager.h"

#include "menu/MainMenuManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiElement.h"
#include "shell/PlayerPrefHandler.h"

using namespace kick;

LevelSelectionManager* LevelSelectionManager::instance = nullptr;
int LevelSelectionManager::selectedLevelIndex = 0;

namespace {
void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

LevelSelectionManager::~LevelSelectionManager() {
  if (instance == this) instance = nullptr;
}

void LevelSelectionManager::Awake() {
  // The first object to wake keeps the role; a later one does not replace it.
  if (!instance) instance = this;
}

void LevelSelectionManager::Start() {
  cmLevelsCompleted = PlayerPrefHandler::GetTotalCareerLevelsCompleted();
  offRoadLevelsCompleted = Prefs::GetInt("TotalOffRoadLevelsCompleted", 0);
  // Listeners hold a handle and test it, because a button may outlive this manager.
  Handle<LevelSelectionManager> self(this);
  for (size_t i = 0; i < cmLevelButtons.size(); ++i) {
    // Each listener captures its own copy of the index. Levels count from 0 inside and from 1 on
    // the headings, so button 0 reads "1".
    int n = static_cast<int>(i);
    if (cmLevelButtons[i])
      cmLevelButtons[i]->onClick.AddListener([self, n] {
        if (self) self->OnLevelClick(n);
      });
    if (i < cmLevelHeadings.size() && cmLevelHeadings[i]) cmLevelHeadings[i]->text(std::to_string(n + 1));
    if (i < cmLevelHighlighters.size()) Show(cmLevelHighlighters[i], false);
  }
  for (size_t i = 0; i < OffRoadLevelButtons.size(); ++i) {
    int n = static_cast<int>(i);
    if (OffRoadLevelButtons[i])
      OffRoadLevelButtons[i]->onClick.AddListener([self, n] {
        if (self) self->OnOffRoadLevelClick(n);
      });
    if (i < OffRoadHeadings.size() && OffRoadHeadings[i]) OffRoadHeadings[i]->text(std::to_string(n + 1));
    if (i < OffRoadHighlighters.size()) Show(OffRoadHighlighters[i], false);
  }
  Unlock(cmLevelsCompleted, cmLevelButtons, cmLockedImages, cmLevel_watchVideo);
  Unlock(offRoadLevelsCompleted, OffRoadLevelButtons, OffRoadLockedImages, offRoadLevel_watchVideo);
}

// `completed` is a count used as an index, so one more level than was completed is open: with 2
// completed of 5, buttons 0 to 2 open and the marker goes to button 3. The method only opens
// buttons and hides locks; what stays locked keeps its state from the scene.
void LevelSelectionManager::Unlock(int completed, const std::vector<Handle<Button>>& buttons,
                                   const std::vector<Handle<GameObject>>& locks, const Handle<GameObject>& marker) {
  int n = static_cast<int>(buttons.size());
  if (completed >= 0)
    for (int i = 0; i <= completed && i < n; ++i) {
      if (buttons[static_cast<size_t>(i)]) buttons[static_cast<size_t>(i)]->interactable(true);
      if (i < static_cast<int>(locks.size())) Show(locks[static_cast<size_t>(i)], false);
    }
  // Once the last button is open there is no next level, and the marker is hidden: with 5 buttons,
  // from a count of 4 on.
  if (completed < n - 1 && marker) {
    // The marker sits on the next locked level.
    marker->SetActive(true);
    auto* element = marker->GetComponent<UiElement>();
    if (element && completed + 1 >= 0 && completed + 1 < n && buttons[static_cast<size_t>(completed + 1)]) {
      Rect r = buttons[static_cast<size_t>(completed + 1)]->rect;
      // Lines up the far edges of marker and button while keeping the marker's size: a button at x
      // 100, 80 wide, puts a marker 20 wide at x 160.
      element->rect = Rect{r.x + r.width - element->rect.width, r.y + r.height - element->rect.height,
                           element->rect.width, element->rect.height};
    }
  } else if (marker) {
    marker->SetActive(false);
  }
}

void LevelSelectionManager::Pulse(int i, bool on) {
  // Also lets OnLevelClick pass the initial -1 of `pulsing_` before anything has been picked.
  if (i < 0 || i >= static_cast<int>(cmLevelHeadings.size()) || !cmLevelHeadings[static_cast<size_t>(i)]) return;
  Transform* t = &cmLevelHeadings[static_cast<size_t>(i)]->transform();
  Tween::KillAll(t);
  // A stopped tween can leave the heading at some size between 1 and 1.2, so the scale returns to
  // 1 before any new pulse.
  t->localScale(Vector3::One());
  if (on) DOScale(t, 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void LevelSelectionManager::OnLevelClick(int i) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  for (auto& h : cmLevelHighlighters) Show(h, false);
  // The old heading must stop before `pulsing_` takes the new index, or it would go on pulsing
  // with nothing left to stop it.
  Pulse(pulsing_, false);
  selectedLevelIndex = i;
  if (i >= 0 && i < static_cast<int>(cmLevelHighlighters.size())) Show(cmLevelHighlighters[static_cast<size_t>(i)], true);
  Pulse(i, true);
  pulsing_ = i;
  Show(nextBtn, true);
  Log::Info("cmlevelcompleted...02" + std::to_string(cmLevelsCompleted) + "selectedLevelIndex" + std::to_string(i));
}

void LevelSelectionManager::OnOffRoadLevelClick(int i) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  for (auto& h : OffRoadHighlighters) Show(h, false);
  selectedLevelIndex = i;
  if (i >= 0 && i < static_cast<int>(OffRoadHighlighters.size())) Show(OffRoadHighlighters[static_cast<size_t>(i)], true);
  Show(nxtBtn_offroad, true);
}

const kick::PropertyTable* LevelSelectionManager::Properties() const {
  using F = kick::Fields<LevelSelectionManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<LevelSelectionManager>({
      F::Global("selectedLevelIndex", &LevelSelectionManager::selectedLevelIndex),
      F::Field("cmLevelsCompleted", &LevelSelectionManager::cmLevelsCompleted),
      F::Field("offRoadLevelsCompleted", &LevelSelectionManager::offRoadLevelsCompleted),
  });
  return &table;
}
