// PlayerPrefHandler: the fixed keys and first-read defaults of the player's
// progress in the settings store (coins, diamonds, video currency, bike
// unlocks, the selected bike, level counters). It keeps no state: every read
// goes to the store and every write goes straight into it, so a value written
// by one scene is what the next scene reads. It neither clamps nor validates;
// a purchase checks the balance itself before writing the reduced one.
// Every change of a balance is announced (balanceChanged), so whatever shows
// one follows it (BalanceLabel) and no payment has to refresh a label.
#pragma once

#include <functional>
#include <string>

#include "platform/Event.h"

// The balances the player holds. Currency is the racing kit's own, paid by
// race results ("Currency", 0 until first written).
enum class Balance { Coins, Diamonds, VideoCurrency, Currency };

class PlayerPrefHandler {
 public:
  PlayerPrefHandler() = delete;

  static int GetBalance(Balance balance);
  static void SetBalance(Balance balance, int value);
  // The balance + amount, saturating at the int limits (never wraps).
  static void AddBalance(Balance balance, int amount);
  // Told after a balance changed, with the value the store now holds. Inside
  // RunInTransaction the news waits for the group's end.
  static kick::Event<Balance, int>& balanceChanged();
  // A payment's writes as one store transaction (Prefs::RunInTransaction);
  // the balances it changed are announced once it has ended, as the store
  // then holds them, so a group that could not be stored never shows as paid.
  static bool RunInTransaction(const std::function<void()>& writes);

  static int GetTotalCoins();  // "TotalCoins", 500 until first written
  static void SetTotalCoins(int totalCoins);

  static int GetTotalDiamonds();  // "TotalDiamonds", 10 until first written
  static void SetTotalDiamonds(int totalDiamonds);

  static int GetTotalVC();  // "TotalVC", 10 until first written
  static void SetTotalVC(int totalVC);

  // Gains: the balance + amount, saturating at the int limits (never wraps).
  // Every reward goes through these; purchases check and Set the reduced balance.
  static void AddTotalCoins(int amount);
  static void AddTotalDiamonds(int amount);
  static void AddTotalVC(int amount);

  // Index of the highest unlocked stunt level; levels 0 to this are playable.
  static int GetTotalStuntBorderLevelsCompleted();
  static void SetTotalStuntBorderLevelsCompleted(int levelsCompleted);

  // Nothing in this game writes it, so level selection sees 0.
  static int GetTotalCareerLevelsCompleted();

  // 1 when that bike in that colour is unlocked.
  static int GetBusStatus(int busIndex, int colorIndex);
  static void SetBusStatus(int busIndex, int colorIndex, int status);

  static int GetSelectedBus();
  static void SetSelectedBus(int index);

  // "BusStatus" then both indices in decimal with no separator: bike 3 in
  // colour 0 is BusStatus30. Bike 1 colour 12 and bike 11 colour 2 share a key,
  // as they always have on players' devices.
  static std::string BusStatusKey(int busIndex, int colorIndex);
};
