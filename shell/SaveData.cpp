/*
 * Holds the live save record and builds the reduced copy that the save fingerprint is computed
 * from.
 */
#include "shell/SaveData.h"

std::shared_ptr<SaveData> SaveData::Instance;

// Saving and loading both hash this copy. Copying a further field would make existing files fail
// the check wherever that field differs from its new-record value, and LoadProgress would then
// reset their progress.
SaveData SaveData::SaveObjectCreator() {
  SaveData copy;
  if (!Instance) return copy;
  const SaveData& live = *Instance;
  copy.FirstTime = live.FirstTime;
  copy.GameVolume = live.GameVolume;
  copy.GamePlayMusic = live.GamePlayMusic;
  copy.MainMenuMusic = live.MainMenuMusic;
  copy.SFXVolume = live.SFXVolume;
  copy.SplashSound = live.SplashSound;
  copy.Level = live.Level;
  copy.Coins = live.Coins;
  copy.UseSound = live.UseSound;
  copy.LastSelectedPlayer = live.LastSelectedPlayer;
  copy.LastSelectedLevel = live.LastSelectedLevel;
  copy.GameTime = live.GameTime;
  copy.UnlockLevels = live.UnlockLevels;
  copy.UnlockCars = live.UnlockCars;
  copy.PlayersData = live.PlayersData;
  copy.challengesData = live.challengesData;
  copy.IsHasJson = live.IsHasJson;
  copy.lastUnlockedChallenge = live.lastUnlockedChallenge;
  return copy;
}
