/*
 * Maps each balance to a store key and a starting value, and sends every balance write through
 * SetBalance, which stores first and announces after. Inside a transaction the announcements
 * collect in a shared set, and RunInTransaction sends them once the outermost group has ended.
 * Level counters, bike unlocks and the selected bike go straight to the store and announce
 * nothing.
 */
#include "shell/PlayerPrefHandler.h"

#include <set>

#include "platform/Prefs.h"
#include "shell/SaturatingAdd.h"

using kick::Prefs;

namespace {

struct BalanceKey {
  const char* key;
  int firstValue;  // what it reads until first written
};

BalanceKey KeyOf(Balance b) {
  switch (b) {
    case Balance::Coins: return {"TotalCoins", 500};
    case Balance::Diamonds: return {"TotalDiamonds", 10};
    case Balance::VideoCurrency: return {"TotalVC", 10};
    case Balance::Currency: return {"Currency", 0};
  }
  // Reached only by a value outside the enum, which is treated as coins.
  return {"TotalCoins", 500};
}

// Payments running in RunInTransaction, and the balances they changed.
int transactionDepth = 0;
// As a set, it announces a balance written several times in one payment just once.
std::set<Balance> changedInTransaction;

void Announce(Balance b) {
  if (transactionDepth > 0) {
    changedInTransaction.insert(b);
    return;
  }
  // Reads the store again, because a deferred announcement no longer has the written value at
  // hand.
  PlayerPrefHandler::balanceChanged().Invoke(b, PlayerPrefHandler::GetBalance(b));
}

}  // namespace

int PlayerPrefHandler::GetBalance(Balance b) {
  BalanceKey k = KeyOf(b);
  return Prefs::GetInt(k.key, k.firstValue);
}

void PlayerPrefHandler::SetBalance(Balance b, int value) {
  Prefs::SetInt(KeyOf(b).key, value);
  Announce(b);
}

// An absent key counts as its starting value: a first gain of 50 coins stores 550.
void PlayerPrefHandler::AddBalance(Balance b, int amount) { SetBalance(b, SaturatingAdd(GetBalance(b), amount)); }

kick::Event<Balance, int>& PlayerPrefHandler::balanceChanged() {
  static kick::Event<Balance, int> changed;
  return changed;
}

bool PlayerPrefHandler::RunInTransaction(const std::function<void()>& writes) {
  bool stored = false;
  // Counts nesting, so an inner group ending at depth 1 announces nothing and leaves its changes
  // to the outer one.
  ++transactionDepth;
  try {
    stored = Prefs::RunInTransaction(writes);
  } catch (...) {
    // The store put back what the group wrote: the labels never saw it.
    if (--transactionDepth == 0) changedInTransaction.clear();
    // Passed on after the depth is restored; otherwise later announcements would stay held back.
    throw;
  }
  if (--transactionDepth == 0) {
    std::set<Balance> changed;
    // Emptied before any listener runs, so a listener that opens its own transaction starts with a
    // clean set and cannot disturb the loop below.
    changed.swap(changedInTransaction);
    // Also runs when the store reports failure; listeners then receive whatever value it holds.
    for (Balance b : changed) Announce(b);
  }
  return stored;
}

int PlayerPrefHandler::GetTotalCoins() { return GetBalance(Balance::Coins); }
void PlayerPrefHandler::SetTotalCoins(int totalCoins) { SetBalance(Balance::Coins, totalCoins); }

int PlayerPrefHandler::GetTotalDiamonds() { return GetBalance(Balance::Diamonds); }
void PlayerPrefHandler::SetTotalDiamonds(int totalDiamonds) { SetBalance(Balance::Diamonds, totalDiamonds); }

int PlayerPrefHandler::GetTotalVC() { return GetBalance(Balance::VideoCurrency); }
void PlayerPrefHandler::SetTotalVC(int totalVC) { SetBalance(Balance::VideoCurrency, totalVC); }

void PlayerPrefHandler::AddTotalCoins(int amount) { AddBalance(Balance::Coins, amount); }
void PlayerPrefHandler::AddTotalDiamonds(int amount) { AddBalance(Balance::Diamonds, amount); }
void PlayerPrefHandler::AddTotalVC(int amount) { AddBalance(Balance::VideoCurrency, amount); }

int PlayerPrefHandler::GetTotalStuntBorderLevelsCompleted() {
  return Prefs::GetInt("TotalStuntBorderLevelsCompleted", 0);
}
void PlayerPrefHandler::SetTotalStuntBorderLevelsCompleted(int levelsCompleted) {
  Prefs::SetInt("TotalStuntBorderLevelsCompleted", levelsCompleted);
}

int PlayerPrefHandler::GetTotalCareerLevelsCompleted() { return Prefs::GetInt("TotalCareerLevelsCompleted", 0); }

std::string PlayerPrefHandler::BusStatusKey(int busIndex, int colorIndex) {
  return "BusStatus" + std::to_string(busIndex) + std::to_string(colorIndex);
}

int PlayerPrefHandler::GetBusStatus(int busIndex, int colorIndex) {
  return Prefs::GetInt(BusStatusKey(busIndex, colorIndex), 0);
}
void PlayerPrefHandler::SetBusStatus(int busIndex, int colorIndex, int status) {
  Prefs::SetInt(BusStatusKey(busIndex, colorIndex), status);
}

int PlayerPrefHandler::GetSelectedBus() { return Prefs::GetInt("SelectedBus", 0); }
void PlayerPrefHandler::SetSelectedBus(int index) { Prefs::SetInt("SelectedBus", index); }
