// BikeSelection: the tire-upgrade bike selector. Browses the bikes that
// carry a BikeDetails, shows their statistics and tires, and unlocks a bike
// or a tire with the save record's own coins (not the settings-store coins
// of the garage). Seeds the save record's bike entries when enabled.
#pragma once

#include <string>
#include <vector>

#include "menu/BikeDetails.h"
#include "menu/WheelButtons.h"
#include "platform/Behaviour.h"

namespace kick {
class Image;
class Text;
}  // namespace kick

class BikeSelection : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> tirePurchaseButtons;
  std::string selectedTireButton, unSelectedTireButton, lockTireButton;  // sprites
  kick::Handle<kick::Image> speedBar, powerBar, accelerationBar, handlingBar, brakeBar;
  std::vector<WheelButton> wheelButtons;
  std::vector<kick::Handle<BikeDetails>> bikeDetails;
  kick::Handle<BikeDetails> currentBikeDetails;
  bool buyForBike = true;
  int currentTirenumber = 0;
  int currentBikeNumber = 0;
  kick::Handle<kick::GameObject> buyButton, playButton;
  kick::Handle<kick::Text> buyPrice;
  int priceToBuy = 0;
  kick::Handle<kick::GameObject> nextPanel, previousPanel;

  static BikeSelection* instance;

  ~BikeSelection() override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void ChangeBike(int step);
  void ShowBikeDetails();
  void ChangeWheel(int tire);
  void Buy();
  void OnClickPlayButton();
  void OnClickBack();

  const kick::PropertyTable* Properties() const override;

 private:
  BikeDetails* Current() const;
  void Seed();
};
