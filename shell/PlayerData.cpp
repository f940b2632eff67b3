#include "shell/PlayerData.h"

#include "platform/Prefs.h"
#include "shell/SaturatingAdd.h"

namespace Vexa {

void PlayerData::AddCurrency(int amount) {
  kick::Prefs::SetInt("Currency", SaturatingAdd(kick::Prefs::GetInt("Currency", 0), amount));
}

int PlayerData::Currency() { return kick::Prefs::GetInt("Currency", 0); }

}  // namespace Vexa
