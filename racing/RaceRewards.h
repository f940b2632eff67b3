// RaceRewards: what a finishing position pays.
#pragma once

#include <string>

struct RaceRewards {
  int currency = 0;           // the racing kit's "Currency"
  std::string vehicleUnlock;  // a settings key set to 1
  std::string trackUnlock;    // a settings key set to 1
  // What the unlocks open, as the player knows them ("Grand Tour"): the
  // results name these, never the settings keys.
  std::string vehicleUnlockName;
  std::string trackUnlockName;
};
