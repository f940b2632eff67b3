// SaveData: the single live save record, kept in "SavedGame.json" by
// GPDataBase. Audio settings, the save file's coin count, the bikes' unlock and
// tyre state, the challenge levels' unlock state and a few selections. Owners
// change fields in memory and call GPDataBase::SaveProgress() to keep them.
//
// Field order is the order of the members in the file; keep it.
#pragma once

#include <memory>
#include <vector>
#include <string>

// One bike of the garage, in garage order.
class PlayerData {
 public:
  bool isUnlocked = false;
  int lastSelectedTire = 0;
  std::vector<bool> tires;  // one per tyre option: owned or not

  PlayerData() = default;
  // A bike entry as the garage appends it; the tyre list starts empty.
  PlayerData(bool isUnlocked, int lastSelectedTire) : isUnlocked(isUnlocked), lastSelectedTire(lastSelectedTire) {}

  bool operator==(const PlayerData&) const = default;
};

// One challenge level, in level order.
class ChallengeLevels {
 public:
  bool isUnlocked = false;
  int watchedVideo = 0;

  bool operator==(const ChallengeLevels&) const = default;
};

class SaveData {
 public:
  int FirstTime = 0;
  float GameVolume = 1;
  float GamePlayMusic = 1;
  float MainMenuMusic = 1;
  float MusicVolume = 1;
  float SFXVolume = 1;
  float SplashSound = 1;
  int Level = 1;
  int Coins = 5;  // the save file's own coins, spent in the bike and tyre shop
  bool UseSound = true;
  int LastSelectedPlayer = 0;
  int LastSelectedLevel = 0;
  int GameTime = 1;
  bool UnlockLevels = false;
  bool UnlockCars = false;
  std::vector<PlayerData> PlayersData;
  std::vector<ChallengeLevels> challengesData;
  bool IsHasJson = false;
  std::string hashOfSaveData;  // fingerprint of the rest, 64 lower-case hex digits
  int selectedEnviroment = 0;
  int lastUnlockedChallenge = 0;
  int currentChallenge = 0;
  int mode = 0;

  // The process-wide live record. Empty until the boot step (or a list owner
  // that runs first) creates it and calls GPDataBase::LoadProgress(); tests
  // reset it to empty between cases.
  static std::shared_ptr<SaveData> Instance;

  // The fingerprint copy: a new record holding the live record's fingerprinted
  // fields, every other field at its new-record value (MusicVolume 1, no
  // digest, selectedEnviroment, currentChallenge and mode 0). The lists are
  // copied by value; the copy only lives while it is hashed, so this hashes
  // exactly what sharing them would. A new record when there is no live one.
  static SaveData SaveObjectCreator();

  bool operator==(const SaveData&) const = default;
};
