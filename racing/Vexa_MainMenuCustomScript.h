// Vexa_MainMenuCustomScript: the menu's hand-over to a circuit race. It writes
// the five race preference keys the race scene reads at its start.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "racing/RaceTypes.h"

class Vexa_MainMenuCustomScript : public kick::Behaviour {
 public:
  std::vector<Menu_Track_Info> menu_Track_Info;  // indexed by environment index
  std::vector<std::string> Bikes_name;           // indexed by the garage's bike index

  // Writes "PlayerVehicle", "RaceType", "AiDifficulty", "Opponents" and "Laps".
  // An index outside either list writes nothing and logs a warning.
  void BikeRaceStartBtnClick(int BikeIndex, int trackIndex);
};
