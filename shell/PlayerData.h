// PlayerData (racing kit): the racing kit's own balance "Currency", added to
// by race results and shown as the race credits (its changes are announced as
// the other balances' are, see PlayerPrefHandler). Not to be confused with the save
// file's per-bike PlayerData record (SaveData.h), hence the kit's namespace.
#pragma once

namespace Vexa {

class PlayerData {
 public:
  PlayerData() = delete;

  // "Currency" = stored value (0 when absent) + amount, written at once.
  // Saturates at the int limits instead of wrapping into a negative balance.
  static void AddCurrency(int amount);
  // The stored "Currency" (0 when absent).
  static int Currency();
};

}  // namespace Vexa
