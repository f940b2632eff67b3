/*
 * Brings in the selected track and then starts the race, or returns to the menu. OnEnable checks
 * the stored index; StartLoad ends in activeDelay when a track manager has registered itself, and
 * in BackToMenu when none has.
 */
#include "racing/RacingModeStartingScript.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "racing/RacingTrack_Manager.h"

using namespace kick;

int RacingModeStartingScript::SelectedTrack() { return Prefs::GetInt("RaceTrack", 0); }

void RacingModeStartingScript::OnEnable() {
  int index = SelectedTrack();
  if (index < 0 || index >= static_cast<int>(TrackSceneName.size())) {
    Log::Error("No track scene for environment " + std::to_string(index));
    StartCoroutine(BackToMenu());
    return;
  }
  StartCoroutine(StartLoad(TrackSceneName[size_t(index)]));
}

void RacingModeStartingScript::OnDisable() { StopAllCoroutines(); }

Routine RacingModeStartingScript::StartLoad(std::string sceneName) {
  if (StartingLoadScreen) StartingLoadScreen->SetActive(true);
  auto op = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  while (op && !op->isDone() && !op->failed()) co_await NextFrame{};
  Scene scene = SceneManager::GetSceneByName(sceneName);
  // The active scene's name is also the key under which RaceUI looks up the best time, so this
  // step ties the record to the track.
  if (scene.IsValid() && scene.isLoaded) SceneManager::SetActiveScene(scene);
  // Every track scene carries its manager; without it the track was not built.
  if (!RacingTrack_Manager::instance) {
    Log::Error("Race track " + sceneName + " could not be built");
    StartCoroutine(BackToMenu());
    co_return;
  }
  StartCoroutine(activeDelay());
}

Routine RacingModeStartingScript::BackToMenu() {
  if (StartingLoadScreen) StartingLoadScreen->SetActive(true);
  if (Text* t = loadingText.get()) t->text(kTrackFailedText);
  // Waits in real time, so the message passes even with the game clock stopped; the time scale is
  // then set to 1 for the menu.
  co_await WaitForSecondsRealtime(trackFailedSeconds);
  Time::timeScale(1);
  SceneManager::LoadScene(menuScene);
}

Routine RacingModeStartingScript::activeDelay() {
  co_await WaitForSeconds(3);
  // The race objects are switched on before the loading screen goes, so the gap between them is
  // not seen.
  if (Game_Object) Game_Object->SetActive(true);
  if (StartingLoadScreen) StartingLoadScreen->SetActive(false);
}
