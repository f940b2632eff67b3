/*
 * Brings the save record's bike list up to the number of bikes in the scene, then copies unlock
 * and tire state from the record into the bikes that have an entry. Awake claims the shared
 * instance and Start does the seeding. Wheel presses come in through OnClickWheel and leave
 * through the action stored on that button.
 */
#include "menu/BikeModificationManager.h"

#include "platform/Properties.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;

BikeModificationManager* BikeModificationManager::instance = nullptr;

BikeModificationManager::~BikeModificationManager() {
  if (instance == this) instance = nullptr;
}

void BikeModificationManager::Awake() {
  if (!instance) instance = this;
}

void BikeModificationManager::Start() { InitializeBikesinDataBase(); }

void BikeModificationManager::InitializeBikesinDataBase() {
  if (!SaveData::Instance) {
    SaveData::Instance = std::make_shared<SaveData>();
    GPDataBase::LoadProgress();
  }
  auto& list = SaveData::Instance->PlayersData;
  bool appended = false;
  // Only missing entries are appended, so saved ones keep their state. With one entry and three
  // bikes, two are added, both locked because the list is no longer empty.
  while (list.size() < playerBikes.size()) {
    list.emplace_back(list.empty(), 1);
    appended = true;
  }
  if (appended) GPDataBase::SaveProgress();
  for (auto& bike : playerBikes) {
    if (!bike) continue;
    if (const PlayerData* e = bike->Entry()) {
      bike->isBikeUnlocked = e->isUnlocked;
      bike->lastSelectedTire = e->lastSelectedTire;
    }
  }
}

void BikeModificationManager::OnClickWheel(int tire) {
  if (tire < 0 || tire >= static_cast<int>(wheelButtons.size())) return;
  // A button without an action ignores the press.
  if (auto& action = wheelButtons[static_cast<size_t>(tire)].onButtonPressed) action(tire);
}

const kick::PropertyTable* BikeModificationManager::Properties() const {
  using F = kick::Fields<BikeModificationManager>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeModificationManager>({
      F::Show("playerBikes", [](const BikeModificationManager& c) { return c.playerBikes.size(); }),
      F::Show("saveEntries", [](const BikeModificationManager&) { return SaveData::Instance ? SaveData::Instance->PlayersData.size() : size_t(0); }),
  });
  return &table;
}
