/*
 * Drives the selector screen: which bike is on show, which tire is previewed and what the buy
 * button would sell. Enabling it runs Seed, then ChangeBike, which leads through ShowBikeDetails
 * to ChangeWheel. The last two leave the current offer in buyForBike and priceToBuy, and Buy acts
 * on that offer, with currentTirenumber naming the tire. Update separately eases the statistic
 * bars toward the current bike's values.
 */
#include "menu/BikeSelection.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Properties.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;

BikeSelection* BikeSelection::instance = nullptr;

namespace {

void Show(const Handle<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

BikeSelection::~BikeSelection() {
  // Awake lets the first object keep the slot, so a duplicate being destroyed must not clear it.
  if (instance == this) instance = nullptr;
}

void BikeSelection::Awake() {
  if (!instance) instance = this;
}

void BikeSelection::OnEnable() {
  Seed();
  ChangeBike(0);
}

void BikeSelection::Seed() {
  // Enabled before anything loaded the save file: load it first, or the
  // seeding would overwrite the player's progress with a fresh record.
  if (!SaveData::Instance) {
    SaveData::Instance = std::make_shared<SaveData>();
    GPDataBase::LoadProgress();
  }
  auto& list = SaveData::Instance->PlayersData;
  bool appended = false;
  while (list.size() < bikeDetails.size()) {
    bool first = list.empty();
    // A fresh save with two bikes gets entry 0 unlocked with tire 0 and entry 1 locked with tire
    // 1.
    PlayerData entry(first, first ? 0 : 1);
    // list.size() is the index of the entry about to be added, so the bike has to be read before
    // push_back.
    if (const auto& bike = bikeDetails[list.size()])
      for (const auto& t : bike->tires) entry.tires.push_back(t.isUnlock);
    list.push_back(std::move(entry));
    appended = true;
  }
  if (appended) GPDataBase::SaveProgress();
  for (auto& bike : bikeDetails) {
    if (!bike) continue;
    if (const PlayerData* e = bike->Entry()) {
      bike->isBikeUnlocked = e->isUnlocked;
      bike->lastSelectedTire = e->lastSelectedTire;
    }
  }
}

void BikeSelection::Update() {
  BikeDetails* bike = Current();
  if (!bike) return;
  // A 0.016 s frame closes 16% of the remaining gap. From 0.1 s on the clamp holds the factor at
  // 1, so a slow frame lands on the target instead of overshooting it.
  float k = std::clamp(Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  auto move = [k](const Handle<Image>& bar, float target) {
    if (bar) bar->fillAmount(bar->fillAmount() + (target - bar->fillAmount()) * k);
  };
  move(speedBar, bike->speed);
  move(powerBar, bike->power);
  move(accelerationBar, bike->acceleration);
  move(handlingBar, bike->handling);
  move(brakeBar, bike->brake);
}

// Falls back to the first bike until one has been shown or registered; null when there is no such
// bike either.
BikeDetails* BikeSelection::Current() const {
  if (currentBikeDetails) return currentBikeDetails.get();
  return bikeDetails.empty() ? nullptr : bikeDetails[0].get();
}

void BikeSelection::ChangeBike(int step) {
  int n = static_cast<int>(bikeDetails.size());
  currentBikeNumber += step;
  // With three bikes, 2 plus 1 wraps to 0 and 0 minus 1 wraps to 2. An empty list ends at 0, not
  // at -1.
  if (currentBikeNumber >= n) currentBikeNumber = 0;
  if (currentBikeNumber < 0) currentBikeNumber = std::max(n - 1, 0);
  ShowBikeDetails();
}

void BikeSelection::ShowBikeDetails() {
  if (bikeDetails.empty()) return;
  for (size_t i = 0; i < bikeDetails.size(); ++i)
    if (bikeDetails[i]) bikeDetails[i]->gameObject().SetActive(static_cast<int>(i) == currentBikeNumber);
  BikeDetails* bike = bikeDetails[static_cast<size_t>(currentBikeNumber)].get();
  if (!bike) return;
  // The shown bike's tires decide the buttons at once; waiting for its own
  // delayed registration would price the previous bike's tire.
  currentBikeDetails = Handle<BikeDetails>(bike);
  if (bike->isBikeUnlocked) {
    Show(buyButton, false);
    Show(playButton, true);
    Show(tirePurchaseButtons, true);
  } else {
    Show(buyButton, true);
    buyForBike = true;
    Show(playButton, false);
    Show(tirePurchaseButtons, false);
    priceToBuy = bike->bikePrice;
    if (buyPrice) buyPrice->text(std::to_string(priceToBuy));
  }
  // Must come after the buttons are set: on an unlocked bike whose last tire is not owned, it
  // replaces the play button with an offer for that tire.
  ChangeWheel(bike->lastSelectedTire);
}

void BikeSelection::ChangeWheel(int tire) {
  currentTirenumber = tire;
  Log::Info(std::to_string(tire) + "____ no wheel");
  BikeDetails* bike = Current();
  if (!bike) return;
  for (size_t i = 0; i < bike->tires.size(); ++i) {
    const TireUpgrade& t = bike->tires[i];
    Image* frame = i < wheelButtons.size() ? wheelButtons[i].wheelButton.get() : nullptr;
    if (static_cast<int>(i) != tire) {
      Show(t.tire, false);
      if (frame) frame->sprite = wheelButtons[i].isUnlocked ? unSelectedTireButton : lockTireButton;
      continue;
    }
    Show(t.tire, true);
    if (frame) frame->sprite = selectedTireButton;
    // A locked bike keeps its own price on the buy button; its tires can be previewed but are not
    // offered until the bike is bought.
    if (!bike->isBikeUnlocked) continue;
    if (bike->TireUnlocked(tire)) {
      Show(playButton, true);
      Show(buyButton, false);
    } else {
      Show(playButton, false);
      Show(buyButton, true);
      buyForBike = false;
      priceToBuy = t.price;
      if (buyPrice) buyPrice->text(std::to_string(priceToBuy));
    }
  }
}

void BikeSelection::Buy() {
  BikeDetails* bike = Current();
  if (!SaveData::Instance || !bike) return;
  SaveData& record = *SaveData::Instance;
  // The coins must exceed the price: a purchase never leaves the save at 0.
  if (priceToBuy >= record.Coins) {
    Log::Info("Not Enough Coins");
    return;
  }
  record.Coins -= priceToBuy;
  if (buyForBike) {
    if (PlayerData* e = bike->Entry()) e->isUnlocked = true;
    bike->isBikeUnlocked = true;
    ShowBikeDetails();
  } else {
    // Sets the tire as owned first, so the ChangeWheel that follows withdraws the offer and brings
    // the play button back.
    bike->UnlockTire(currentTirenumber);
    ChangeWheel(currentTirenumber);
  }
}

void BikeSelection::OnClickPlayButton() {
  gameObject().SetActive(false);
  Show(nextPanel, true);
}

void BikeSelection::OnClickBack() {
  gameObject().SetActive(false);
  Show(previousPanel, true);
}

const kick::PropertyTable* BikeSelection::Properties() const {
  using F = kick::Fields<BikeSelection>;
  static const kick::PropertyTable table = kick::PropertyTable::Of<BikeSelection>({
      F::Field("currentBikeNumber", &BikeSelection::currentBikeNumber),
      F::Field("currentTirenumber", &BikeSelection::currentTirenumber),
      F::Field("buyForBike", &BikeSelection::buyForBike),
      F::Field("priceToBuy", &BikeSelection::priceToBuy),
  });
  return &table;
}
