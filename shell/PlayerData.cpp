#include "shell/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Prefs.h"

namespace Vexa {

void PlayerData::AddCurrency(int amount) {
  std::int64_t sum = std::int64_t{kick::Prefs::GetInt("Currency", 0)} + amount;
  sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  kick::Prefs::SetInt("Currency", static_cast<int>(sum));
}

}  // namespace Vexa
