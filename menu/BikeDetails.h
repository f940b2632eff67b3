// BikeDetails: one bike of the tire-upgrade selector, on the bike's scene
// object: its price, statistics, tires and which tire it wears. Its unlock
// and tire state live in the save record's entry `indexOfBike`; purchases
// pay with the save record's own coins and stay in the live record until
// the next save, together, so a purchase is never half kept.
#pragma once

#include <string>
#include <vector>

#include "menu/TireUpgrade.h"
#include "platform/Behaviour.h"

class PlayerData;

class BikeDetails : public kick::Behaviour {
 public:
  bool isBikeUnlocked = false;
  int bikePrice = 500;
  int indexOfBike = 0;
  std::vector<TireUpgrade> tires;
  float speed = 200;
  float handling = 100;
  float acceleration = 95;
  int lastSelectedTire = 0;
  int currentTireButtonClickedToBuy = 0;
  float power = 0;
  float brake = 0;

  void OnEnable() override;

  void SetListenerToWheelButton(int tire);
  void BuyTire();

  // The bike's save entry, or null when the record has none for it.
  PlayerData* Entry() const;
  // A tire is owned when the scene or the save entry says so.
  bool TireUnlocked(int tire) const;
  void UnlockTire(int tire);

  const kick::PropertyTable* Properties() const override;

 private:
  void ShowOnlyTire(int tire);
  void Register();
};
