// RacingModeStartingScript: the "BikeRace" host scene's start. It loads the
// chosen track scene additively, makes it the active scene, waits 3 seconds
// and then activates the race objects, so the race manager never starts
// before its track is there. A track that cannot be built (a broken track
// file, no track for the index) leaves no race to ride: the loading screen
// says so for `trackFailedSeconds` and the game goes back to `menuScene`.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace kick {
class Text;
}

class RacingModeStartingScript : public kick::Behaviour {
 public:
  kick::Handle<kick::GameObject> Game_Object;
  kick::Handle<kick::GameObject> StartingLoadScreen;
  std::vector<std::string> TrackSceneName;
  kick::Handle<kick::Text> loadingText;  // the loading screen's label, which carries the message
  std::string menuScene = "MainMenu";
  float trackFailedSeconds = 3;
  static constexpr const char* kTrackFailedText = "THIS TRACK COULD NOT BE LOADED";

  // The environment index of the race: written by the menu's hand-over
  // (Vexa_MainMenuCustomScript) under "RaceTrack", read here.
  static int SelectedTrack();

  void OnEnable() override;
  void OnDisable() override;

  kick::Routine StartLoad(std::string sceneName);
  kick::Routine activeDelay();
  kick::Routine BackToMenu();
};
