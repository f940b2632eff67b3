// RaceRewards: what a finishing position pays.
#pragma once

#include <string>

struct RaceRewards {
  int currency = 0;           // the racing kit's "Currency"
  std::string vehicleUnlock;  // a settings key set to 1
  std::string trackUnlock;    // a settings key set to 1
};
