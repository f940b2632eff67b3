// RacingModeStartingScript: the "BikeRace" host scene's start. It loads the
// chosen track scene additively, makes it the active scene, waits 3 seconds
// and then activates the race objects, so the race manager never starts
// before its track is there.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

class RacingModeStartingScript : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> Game_Object;
  kick::Handle<kick::GameObject> StartingLoadScreen;
  std::vector<std::string> TrackSceneName;

  // The environment index of the race: written by the menu's hand-over
  // (Vexa_MainMenuCustomScript) under "RaceTrack", read here.
  static int SelectedTrack();

  void OnEnable() override;
  void OnDisable() override;

  kick::Routine StartLoad(std::string sceneName);
  kick::Routine activeDelay();
};
