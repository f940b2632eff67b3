/*
 * Maps each progress value to a fixed key in the settings store. The Add methods go through the
 * matching getter and setter, so a first gain builds on the default: 500 coins plus 100 stores
 * 600. The bus getter and setter share one key builder, which keeps their keys identical.
 */
#include "shell/PlayerPrefHandler.h"

#include "platform/Prefs.h"
#include "shell/SaturatingAdd.h"

using kick::Prefs;

// The default applies at the read, so changing it also changes the balance of players whose key
// was never written.
int PlayerPrefHandler::GetTotalCoins() { return Prefs::GetInt("TotalCoins", 500); }
void PlayerPrefHandler::SetTotalCoins(int totalCoins) { Prefs::SetInt("TotalCoins", totalCoins); }

int PlayerPrefHandler::GetTotalDiamonds() { return Prefs::GetInt("TotalDiamonds", 10); }
void PlayerPrefHandler::SetTotalDiamonds(int totalDiamonds) { Prefs::SetInt("TotalDiamonds", totalDiamonds); }

int PlayerPrefHandler::GetTotalVC() { return Prefs::GetInt("TotalVC", 10); }
void PlayerPrefHandler::SetTotalVC(int totalVC) { Prefs::SetInt("TotalVC", totalVC); }

void PlayerPrefHandler::AddTotalCoins(int amount) { SetTotalCoins(SaturatingAdd(GetTotalCoins(), amount)); }
void PlayerPrefHandler::AddTotalDiamonds(int amount) { SetTotalDiamonds(SaturatingAdd(GetTotalDiamonds(), amount)); }
void PlayerPrefHandler::AddTotalVC(int amount) { SetTotalVC(SaturatingAdd(GetTotalVC(), amount)); }

int PlayerPrefHandler::GetTotalStuntBorderLevelsCompleted() {
  return Prefs::GetInt("TotalStuntBorderLevelsCompleted", 0);
}
void PlayerPrefHandler::SetTotalStuntBorderLevelsCompleted(int levelsCompleted) {
  Prefs::SetInt("TotalStuntBorderLevelsCompleted", levelsCompleted);
}

int PlayerPrefHandler::GetTotalCareerLevelsCompleted() { return Prefs::GetInt("TotalCareerLevelsCompleted", 0); }

// Stored unlocks are found only through this exact format; altering it would make them read as 0.
std::string PlayerPrefHandler::BusStatusKey(int busIndex, int colorIndex) {
  return "BusStatus" + std::to_string(busIndex) + std::to_string(colorIndex);
}

// An unwritten key reads 0, so a bike and colour pair stays locked until SetBusStatus writes 1 for
// it.
int PlayerPrefHandler::GetBusStatus(int busIndex, int colorIndex) {
  return Prefs::GetInt(BusStatusKey(busIndex, colorIndex), 0);
}
void PlayerPrefHandler::SetBusStatus(int busIndex, int colorIndex, int status) {
  Prefs::SetInt(BusStatusKey(busIndex, colorIndex), status);
}

int PlayerPrefHandler::GetSelectedBus() { return Prefs::GetInt("SelectedBus", 0); }
void PlayerPrefHandler::SetSelectedBus(int index) { Prefs::SetInt("SelectedBus", index); }
