#include "shell/PlayerData.h"

#include "shell/PlayerPrefHandler.h"

namespace Vexa {

void PlayerData::AddCurrency(int amount) {
  PlayerPrefHandler::AddBalance(Balance::Currency, amount);
}

}  // namespace Vexa
