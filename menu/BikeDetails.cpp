/*
 * Shows, wears and sells the tires of a single bike. Enabling the object schedules Register, which
 * makes this bike the selector's current one and paints the wheel buttons. A wheel press goes to
 * SetListenerToWheelButton: an owned tire is worn at once, while a locked one is only previewed
 * and leaves its index for BuyTire, which the garage handler reaches through buyTireAction.
 */
#include "menu/BikeDetails.h"

#include "menu/BikeModificationManager.h"
#include "menu/BikeSelection.h"
#include "menu/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/highway/HighwayMenuHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SaveData.h"

using namespace kick;

namespace {

void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

void BikeDetails::OnEnable() {
  // After the selector has shown the bike, so the registration reflects it.
  Invoke("Register", 0.1f, [this] { Register(); });
}

// Looks the record up afresh on each call. The pointer leads into the record's own list, so writes
// through it change the live record. An index past the end, such as 3 with three entries, gives
// null.
PlayerData* BikeDetails::Entry() const {
  if (!SaveData::Instance || indexOfBike < 0) return nullptr;
  auto& list = SaveData::Instance->PlayersData;
  return indexOfBike < static_cast<int>(list.size()) ? &list[static_cast<size_t>(indexOfBike)] : nullptr;
}

// The saved list may be shorter than the scene's; a tire beyond its end counts as locked unless
// the scene flag is set.
bool BikeDetails::TireUnlocked(int tire) const {
  if (tire < 0 || tire >= static_cast<int>(tires.size())) return false;
  if (tires[static_cast<size_t>(tire)].isUnlock) return true;
  const PlayerData* e = Entry();
  return e && tire < static_cast<int>(e->tires.size()) && e->tires[static_cast<size_t>(tire)];
}

void BikeDetails::UnlockTire(int tire) {
  if (tire < 0 || tire >= static_cast<int>(tires.size())) return;
  tires[static_cast<size_t>(tire)].isUnlock = true;
  if (PlayerData* e = Entry()) {
    // With one saved flag and tire 3, the list grows to four: 1 and 2 come in as false, then 3 is
    // set.
    if (e->tires.size() <= static_cast<size_t>(tire)) e->tires.resize(static_cast<size_t>(tire) + 1, false);
    e->tires[static_cast<size_t>(tire)] = true;
  }
}

// An index outside the list, such as -1, hides every tire.
void BikeDetails::ShowOnlyTire(int tire) {
  for (size_t i = 0; i < tires.size(); ++i) Show(tires[i].tire, static_cast<int>(i) == tire);
}

void BikeDetails::Register() {
  if (BikeSelection::instance) BikeSelection::instance->currentBikeDetails = Handle<BikeDetails>(this);
  ShowOnlyTire(lastSelectedTire);
  auto* handler = HighwayMenuHandler::Garage();
  if (isBikeUnlocked && handler) {
    Show(handler->selectButton, true);
    Show(handler->buyButton, false);
  }
  auto* manager = BikeModificationManager::instance;
  if (!manager) return;
  // Stops at the shorter of the two lists, so spare buttons keep their look and spare tires get no
  // button.
  for (size_t i = 0; i < tires.size() && i < manager->wheelButtons.size(); ++i) {
    auto& b = manager->wheelButtons[i];
    int t = static_cast<int>(i);
    if (b.iconImg) b.iconImg->sprite = tires[i].tireSprite;
    if (b.tirePrice) b.tirePrice->text(std::to_string(tires[i].price));
    Show(b.lockIcon, !TireUnlocked(t));
    if (b.wheelBtnImage && t == lastSelectedTire && TireUnlocked(t)) b.wheelBtnImage->sprite = manager->selectedSprite;
  }
}

void BikeDetails::SetListenerToWheelButton(int tire) {
  PlayerData* entry = Entry();
  if (!isBikeUnlocked && !(entry && entry->isUnlocked)) {
    Log::Info("  Bike  is locked  ");
    if (UIManager::instance) UIManager::instance->ShowStatement("Unock the bike first.");
    return;
  }
  if (tire < 0 || tire >= static_cast<int>(tires.size())) return;
  ShowOnlyTire(tire);
  auto* handler = HighwayMenuHandler::Garage();
  if (TireUnlocked(tire)) {
    if (handler) {
      Show(handler->buyButton, false);
      Show(handler->buyTireButton, false);
    }
    lastSelectedTire = tire;
    if (entry) entry->lastSelectedTire = tire;
    return;
  }
  // BuyTire reads this later. lastSelectedTire stays on the worn tire, so a preview that is not
  // bought changes nothing in the save entry.
  currentTireButtonClickedToBuy = tire;
  if (!handler) return;
  Show(handler->selectButton, false);
  Show(handler->buyButton, true);
  handler->buyPrice = std::to_string(tires[static_cast<size_t>(tire)].price);
  // The action stays with the handler after this call, so it holds a handle and tests it: the bike
  // may be gone when it runs.
  Handle<BikeDetails> self(this);
  handler->buyTireAction = [self] {
    if (self) self->BuyTire();
  };
}

void BikeDetails::BuyTire() {
  int tire = currentTireButtonClickedToBuy;
  if (!SaveData::Instance || tire < 0 || tire >= static_cast<int>(tires.size())) return;
  int cost = tires[static_cast<size_t>(tire)].price;
  SaveData& record = *SaveData::Instance;
  // An owned tire is never sold twice: a second press of a buy button that
  // is still on show would otherwise take the coins again for nothing.
  if (record.Coins < cost || TireUnlocked(tire)) return;
  // Coins equal to the price are enough here: 300 coins and a price of 300 leave 0.
  record.Coins -= cost;
  if (PlayerData* e = Entry()) e->lastSelectedTire = tire;
  lastSelectedTire = tire;
  UnlockTire(tire);
  // Runs last, so a respawn finds the new tire already worn and owned.
  if (auto* handler = HighwayMenuHandler::Garage(); handler && handler->respawnBike) handler->respawnBike();
}

const kick::PropertyTable* BikeDetails::Properties() const {
  using F = kick::Fields<BikeDetails>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeDetails>({
      F::Field("indexOfBike", &BikeDetails::indexOfBike),
      F::Field("isBikeUnlocked", &BikeDetails::isBikeUnlocked),
      F::Field("lastSelectedTire", &BikeDetails::lastSelectedTire),
  });
  return &table;
}
