/*
 * Forwards to PlayerPrefHandler, so race credits get its saturation and its change announcements.
 */
#include "shell/PlayerData.h"

#include "shell/PlayerPrefHandler.h"

namespace Vexa {

void PlayerData::AddCurrency(int amount) {
  PlayerPrefHandler::AddBalance(Balance::Currency, amount);
}

int PlayerData::Currency() { return PlayerPrefHandler::GetBalance(Balance::Currency); }

}  // namespace Vexa
