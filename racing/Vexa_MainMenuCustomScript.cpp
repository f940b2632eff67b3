/*
 * Checks the chosen bike and track, then stores the race setup in preferences, with the bike, race
 * type and difficulty saved as names rather than indices.
 */
#include "racing/Vexa_MainMenuCustomScript.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace kick;

void Vexa_MainMenuCustomScript::BikeRaceStartBtnClick(int BikeIndex, int trackIndex) {
  // Both indices are checked before the first write, so a bad one leaves the earlier preferences
  // whole instead of mixing two races.
  if (BikeIndex < 0 || BikeIndex >= static_cast<int>(Bikes_name.size()) || trackIndex < 0 ||
      trackIndex >= static_cast<int>(menu_Track_Info.size())) {
    Log::Warning("Race hand-over: no bike " + std::to_string(BikeIndex) + " or track " + std::to_string(trackIndex));
    return;
  }
  const Menu_Track_Info& track = menu_Track_Info[trackIndex];
  Prefs::SetString("PlayerVehicle", Bikes_name[BikeIndex]);
  Prefs::SetString("RaceType", RaceTypeName(track.raceType));
  Prefs::SetString("AiDifficulty", AiDifficultyName(track.aiDifficulty));
  Prefs::SetInt("Opponents", track.aiCount);
  Prefs::SetInt("Laps", track.laps);
  // The race scene loads the track of this environment index.
  Prefs::SetInt("RaceTrack", trackIndex);
}
