/*
 * Fills the four best-score labels from stored preferences and turns a click on a variant into the
 * selected game mode. A click moves the highlight, then records the index both in this class's
 * static and in the engine's highway handler, which the property table reads back.
 */
#include "menu/HighwayType_Manager.h"

#include "menu/MainMenuManager.h"
#include "platform/Prefs.h"
#include "platform/Properties.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/ui/Text.h"

using namespace kick;

int HighwayType_Manager::_selectedRaceType = 0;

void HighwayType_Manager::SetBestScores() {
  // A score that was never stored reads as 0, so its label shows "BEST SCORES: 0".
  auto set = [](const Handle<Text>& label, const char* key) {
    if (label) label->text("BEST SCORES: " + std::to_string(Prefs::GetInt(key, 0)));
  };
  set(oneway_bestscore, "bestScoreOneWay");
  set(twoway_bestscore, "bestScoreTwoWay");
  set(timer_bestscore, "bestScoreTimeAttack");
  set(bomb_bestscore, "bestScoreBomb");
}

void HighwayType_Manager::OnModeBtnClick(int index) {
  if (auto* menu = MainMenuManager::instance) menu->PlayButtonClicksfx();
  // Every frame goes dark before one is lit, so the earlier choice needs no tracking.
  for (auto& h : highlighters)
    if (h) h->SetActive(false);
  if (index >= 0 && index < static_cast<int>(highlighters.size()) && highlighters[static_cast<size_t>(index)])
    highlighters[static_cast<size_t>(index)]->SetActive(true);
  _selectedRaceType = index;
  HighwayMenuHandler::SetSelectedGameMode(index);
}

const kick::PropertyTable* HighwayType_Manager::Properties() const {
  using F = kick::Fields<HighwayType_Manager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<HighwayType_Manager>({
      F::Global("_selectedRaceType", &HighwayType_Manager::_selectedRaceType),
      F::Show("handlerGameMode", [](const HighwayType_Manager&) { return HighwayMenuHandler::SelectedGameMode(); }),
      F::Show("handlerEnvironment", [](const HighwayType_Manager&) { return HighwayMenuHandler::SelectedEnvironment(); }),
  });
  return &table;
}
