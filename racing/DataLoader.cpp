/*
 * Copies the stored race choices into a RaceManager, one key at a time. A key that is absent
 * leaves the manager's own value as it was, so defaults set there survive. Counts are clamped, and
 * names are matched against known entries before they are used.
 */
#include "racing/DataLoader.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Templates.h"
#include "racing/RaceManager.h"

using namespace kick;

void DataLoader::LoadRacePreferences() {
  // With no race manager nothing is read, and the test values are not written either.
  if (RaceManager* race = RaceManager::instance.get()) LoadRacePreferences(*race);
}

void DataLoader::LoadRacePreferences(RaceManager& race) {
  // Testing writes its values into the store itself, replacing the saved choices, and they are
  // then read back by the normal path below.
  if (IsTesting) {
    Prefs::SetString("PlayerVehicle", "Sportbike_1");
    Prefs::SetString("PlayerName", "Player");
    Prefs::SetInt("Laps", 3);
    Prefs::SetInt("Opponents", 0);
    Prefs::SetString("AiDifficulty", "Easy");
    Prefs::SetString("RaceType", "Circuit");
  }
  if (Prefs::HasKey("PlayerVehicle")) {
    std::string value = Prefs::GetString("PlayerVehicle");
    Log::Info("Loading Player Vehicle : " + value);
    race.playerCar = Resources::Load(ResourceFolder + value);
  }
  if (Prefs::HasKey("PlayerName")) {
    std::string value = Prefs::GetString("PlayerName");
    if (!value.empty()) {
      Log::Info("Loading Player Name : " + value);
      race.playerName = value;
    }
  }
  if (Prefs::HasKey("Laps")) {
    int value = Prefs::GetInt("Laps");
    Log::Info("Loading Laps : " + std::to_string(value));
    // A stored 0 becomes 1 lap and 5000 becomes 1000; the log line above shows the value before
    // clamping.
    race.totalLaps = std::clamp(value, 1, kMaxLaps);
  }
  if (Prefs::HasKey("Opponents")) {
    // An edited store may hold any int: clamped first, so the count of
    // racers never wraps round.
    int value = std::clamp(Prefs::GetInt("Opponents"), 0, kMaxOpponents);
    Log::Info("Loading Racers : " + std::to_string(value + 1));
    // The player is counted too: 99 opponents make 100 racers.
    race.totalRacers = value + 1;
  }
  if (Prefs::HasKey("AiDifficulty")) {
    std::string value = Prefs::GetString("AiDifficulty");
    struct Entry {
      const char* text;
      AiDifficulty value;
      const char* member;
    };
    // The stored text and the logged name differ for Medium. Text that matches no entry leaves the
    // difficulty unchanged.
    for (Entry e : {Entry{"Easy", AiDifficulty::Easy, "Easy"}, Entry{"Medium", AiDifficulty::Meduim, "Meduim"},
                    Entry{"Hard", AiDifficulty::Hard, "Hard"}}) {
      if (value == e.text) {
        Log::Info(std::string("Loading AI Difficulty : ") + e.member);
        race.aiDifficulty = e.value;
      }
    }
  }
  if (Prefs::HasKey("RaceType")) {
    std::string value = Prefs::GetString("RaceType");
    if (value.empty()) {
      Log::Info("Race type was not loaded");
    } else {
      // A name found in no rule set changes nothing and logs nothing.
      for (const RaceRules& r : RaceRules::All()) {
        if (value == r.name) {
          race._raceType = r.type;
          Log::Info("Loading Race Type : " + value);
        }
      }
    }
  }
}
