/*
 * Stores the pressed mode for the main menu's Next button and swaps the preview, switching all of
 * them off before turning one on.
 */
#include "menu/ModeSelectionManager.h"

#include "menu/MainMenuManager.h"
#include "platform/Properties.h"

using namespace kick;

void ModeSelectionManager::OnModeBtnClick(int index) {
  for (auto& h : highlighters)
    if (h) h->SetActive(false);
  MainMenuManager::modeIndex = index;
  // An index outside 0 to 4 is still recorded above, but the preview on show stays.
  if (index < 0 || index > 4) return;
  for (auto& r : Renders)
    if (r) r->SetActive(false);
  if (index < static_cast<int>(Renders.size()) && Renders[static_cast<size_t>(index)])
    Renders[static_cast<size_t>(index)]->SetActive(true);
}

const kick::PropertyTable* ModeSelectionManager::Properties() const {
  using F = kick::Fields<ModeSelectionManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<ModeSelectionManager>({
      F::Global("modeIndex", &MainMenuManager::modeIndex),
  });
  return &table;
}
