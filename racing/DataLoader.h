// DataLoader: reads the race preference keys the menu wrote into the race
// manager (bike, racer name, laps, opponents, difficulty, race type).
#pragma once

#include <string>

#include "platform/Behaviour.h"

class RaceManager;

class DataLoader : public kick::Behaviour {
 public:
  std::string ResourceFolder = "PlayerVehicles/";
  bool IsTesting = false;

  void LoadRacePreferences();
  void LoadRacePreferences(RaceManager& race);
};
