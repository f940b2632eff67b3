/*
 * Stores the picked index in `selectedEnv` and moves the highlight, using the list that matches
 * the menu's current mode.
 */
#include "menu/EnvSelectionManager.h"

#include "menu/MainMenuManager.h"

using namespace kick;

int EnvSelectionManager::selectedEnv = 0;

void EnvSelectionManager::OnModeBtnClick(int index) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  // Both lists are cleared, so no highlight lingers from the other mode. An index outside the
  // shown list is still stored but lights nothing.
  for (auto* list : {&highlighters, &highlighters_racing})
    for (auto& h : *list)
      if (h) h->SetActive(false);
  selectedEnv = index;
  auto& shown = MainMenuManager::modeIndex == 1 ? highlighters_racing : highlighters;
  if (index >= 0 && index < static_cast<int>(shown.size()) && shown[static_cast<size_t>(index)])
    shown[static_cast<size_t>(index)]->SetActive(true);
}

std::string EnvSelectionManager::Describe() const {
  return "selectedEnv=" + std::to_string(selectedEnv) + " modeIndex=" + std::to_string(MainMenuManager::modeIndex);
}
