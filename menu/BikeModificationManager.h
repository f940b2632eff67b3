// BikeModificationManager: the tire-upgrade selector's wheel buttons and the
// save record's bike entries. Seeds one entry per bike (the first one
// unlocked, every one with tire 1) and passes a wheel button press on to
// whatever the scene wired to it.
#pragma once

#include <string>
#include <vector>

#include "menu/BikeDetails.h"
#include "menu/WheelButtons.h"
#include "platform/Behaviour.h"

class BikeModificationManager : public kick::Behaviour {
 public:
  std::vector<kick::Handle<BikeDetails>> playerBikes;
  std::vector<WheelButtons> wheelButtons;
  std::string selectedSprite, unSelectedSprite, lockedSprite;

  static BikeModificationManager* instance;

  ~BikeModificationManager() override;
  void Awake() override;
  void Start() override;

  void InitializeBikesinDataBase();
  void OnClickWheel(int tire);

  const kick::PropertyTable* Properties() const override;
};
