// GPDataBase: keeps the live SaveData record in "SavedGame.json" in the data
// folder, with a SHA-256 fingerprint of its content. A file whose fingerprint
// no longer matches (edited by hand, or damaged) is thrown away on load and the
// progress it held is reset, so editing the file gains the player nothing.
//
// The fingerprint leaves out MusicVolume, selectedEnviroment, currentChallenge,
// mode and the digest itself; edits to those load as they are.
#pragma once

#include <string>

class GPDataBase {
 public:
  GPDataBase() = delete;

  // The data folder joined with "SavedGame.json".
  static std::string GetSavePath();

  // Fingerprints the live record, logs its JSON and writes it (atomically, so a
  // crash mid-save keeps the previous file). False when there is no live
  // record or the file could not be written.
  static bool SaveProgress();

  // Reads and verifies the file into the live record (created first if there is
  // none), or writes the file when there is none yet.
  static void LoadProgress();

  // Deletes the file if it exists.
  static void DeleteProgress();

  // SHA-256 of the UTF-8 bytes, 64 lower-case hex digits.
  static std::string HashGenerator(const std::string& saveContent);

  // Pretty-printed JSON of SaveData::SaveObjectCreator(): the text the fingerprint hashes.
  static std::string SaveObjectJSON();
};
