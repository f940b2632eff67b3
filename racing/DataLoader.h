// DataLoader: reads the race preference keys the menu wrote into the race
// manager (bike, racer name, laps, opponents, difficulty, race type). The
// counts are clamped to what a race can hold: 0..99 opponents (the replay
// keeps at most 100 racers) and 1..1000 laps.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class RaceManager;

class DataLoader : public kick::Behaviour {
 public:
  std::string ResourceFolder = "PlayerVehicles/";
  bool IsTesting = false;

  static constexpr int kMaxOpponents = 99;
  static constexpr int kMaxLaps = 1000;

  void LoadRacePreferences();
  void LoadRacePreferences(RaceManager& race);
};
