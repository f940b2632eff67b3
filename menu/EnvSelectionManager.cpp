/*
 * Keeps two separate picks, one per panel, in statics that outlive any one panel object. OpenPanel
 * resets a panel's pick to entry 0, then clicks overwrite it; the menu's mode index decides which
 * pick and which highlighter list a click belongs to.
 */
#include "menu/EnvSelectionManager.h"

#include "menu/MainMenuManager.h"
#include "platform/Properties.h"

using namespace kick;

int EnvSelectionManager::selectedEnv = 0;
int EnvSelectionManager::selectedTrack = 0;

namespace {
// Lights the entry at `index` and darkens the others; -1 matches no entry, so it clears the list.
void Highlight(std::vector<kick::Handle<GameObject>>& list, int index) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) == index);
}
}  // namespace

void EnvSelectionManager::OnModeBtnClick(int index) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  const bool racing = MainMenuManager::modeIndex == 1;
  // With four highlighters, indexes 0 to 3 pass; an empty list sets no upper limit.
  auto& shown = racing ? highlighters_racing : highlighters;
  // A panel's buttons are as many as its highlighters: no other index is a choice.
  if (index < 0 || (!shown.empty() && index >= static_cast<int>(shown.size()))) return;
  for (auto* list : {&highlighters, &highlighters_racing}) Highlight(*list, -1);
  (racing ? selectedTrack : selectedEnv) = index;
  Highlight(shown, index);
}

void EnvSelectionManager::OpenPanel(bool racing) {
  (racing ? selectedTrack : selectedEnv) = 0;
  Highlight(racing ? highlighters_racing : highlighters, 0);
}

const kick::PropertyTable* EnvSelectionManager::Properties() const {
  using F = kick::Fields<EnvSelectionManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<EnvSelectionManager>({
      F::Global("selectedEnv", &EnvSelectionManager::selectedEnv),
      F::Global("selectedTrack", &EnvSelectionManager::selectedTrack),
      F::Global("modeIndex", &MainMenuManager::modeIndex),
  });
  return &table;
}
