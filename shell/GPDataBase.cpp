#include "shell/GPDataBase.h"

#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Sha256.h"
#include "shell/SaveData.h"

using kick::Json;
using kick::ReadMember;

namespace {

// Said once a run (from the load on): a read-only folder fails every save the
// same way, and the player needs to hear it once, clearly, not at every checkpoint.
std::atomic<bool> failureLogged{false};

// The fingerprint only holds while save and load serialize the same way:
// same member order, same indent, one function for both.
constexpr int kIndent = 4;

Json ToJson(const PlayerData& bike) {
  Json j = Json::Object();
  j["isUnlocked"] = bike.isUnlocked;
  j["lastSelectedTire"] = bike.lastSelectedTire;
  Json tires = Json::Array();
  for (bool owned : bike.tires) tires.Push(owned);
  j["tires"] = std::move(tires);
  return j;
}

Json ToJson(const ChallengeLevels& level) {
  Json j = Json::Object();
  j["isUnlocked"] = level.isUnlocked;
  j["watchedVideo"] = level.watchedVideo;
  return j;
}

Json ToJson(const SaveData& d) {
  Json j = Json::Object();
  j["FirstTime"] = d.FirstTime;
  j["GameVolume"] = kick::JsonNumber(d.GameVolume);
  j["GamePlayMusic"] = kick::JsonNumber(d.GamePlayMusic);
  j["MainMenuMusic"] = kick::JsonNumber(d.MainMenuMusic);
  j["MusicVolume"] = kick::JsonNumber(d.MusicVolume);
  j["SFXVolume"] = kick::JsonNumber(d.SFXVolume);
  j["SplashSound"] = kick::JsonNumber(d.SplashSound);
  j["Level"] = d.Level;
  j["Coins"] = d.Coins;
  j["UseSound"] = d.UseSound;
  j["LastSelectedPlayer"] = d.LastSelectedPlayer;
  j["LastSelectedLevel"] = d.LastSelectedLevel;
  j["GameTime"] = d.GameTime;
  j["UnlockLevels"] = d.UnlockLevels;
  j["UnlockCars"] = d.UnlockCars;
  Json bikes = Json::Array();
  for (const auto& bike : d.PlayersData) bikes.Push(ToJson(bike));
  j["PlayersData"] = std::move(bikes);
  Json levels = Json::Array();
  for (const auto& level : d.challengesData) levels.Push(ToJson(level));
  j["challengesData"] = std::move(levels);
  j["IsHasJson"] = d.IsHasJson;
  j["hashOfSaveData"] = d.hashOfSaveData;
  j["selectedEnviroment"] = d.selectedEnviroment;
  j["lastUnlockedChallenge"] = d.lastUnlockedChallenge;
  j["currentChallenge"] = d.currentChallenge;
  j["mode"] = d.mode;
  return j;
}

// Reading overwrites the fields the file has and leaves the others. A member of
// the wrong type makes the whole file untrustworthy: false, and the caller resets.
bool Overwrite(PlayerData& bike, const Json& j) {
  if (!j.IsObject()) return false;
  bool ok = ReadMember(j, "isUnlocked", bike.isUnlocked) && ReadMember(j, "lastSelectedTire", bike.lastSelectedTire);
  if (const Json* tires = kick::FindMember(j, "tires")) {
    if (!tires->IsArray()) return false;
    bike.tires.clear();
    for (const Json& owned : *tires) {
      if (!owned.IsBool()) return false;
      bike.tires.push_back(owned.AsBool());
    }
  }
  return ok;
}

bool Overwrite(ChallengeLevels& level, const Json& j) {
  if (!j.IsObject()) return false;
  return ReadMember(j, "isUnlocked", level.isUnlocked) && ReadMember(j, "watchedVideo", level.watchedVideo);
}

// A list in the file replaces the record's list; its entries start as new entries.
template <typename Entry>
bool OverwriteList(std::vector<Entry>& list, const Json& j, std::string_view name) {
  const Json* member = kick::FindMember(j, name);
  if (!member) return true;
  if (!member->IsArray()) return false;
  std::vector<Entry> loaded;
  loaded.reserve(member->size());
  for (const Json& item : *member) {
    Entry entry;
    if (!Overwrite(entry, item)) return false;
    loaded.push_back(std::move(entry));
  }
  list = std::move(loaded);
  return true;
}

bool Overwrite(SaveData& d, const Json& j) {
  if (!j.IsObject()) return false;
  return ReadMember(j, "FirstTime", d.FirstTime) && ReadMember(j, "GameVolume", d.GameVolume) &&
         ReadMember(j, "GamePlayMusic", d.GamePlayMusic) && ReadMember(j, "MainMenuMusic", d.MainMenuMusic) &&
         ReadMember(j, "MusicVolume", d.MusicVolume) && ReadMember(j, "SFXVolume", d.SFXVolume) &&
         ReadMember(j, "SplashSound", d.SplashSound) && ReadMember(j, "Level", d.Level) &&
         ReadMember(j, "Coins", d.Coins) && ReadMember(j, "UseSound", d.UseSound) &&
         ReadMember(j, "LastSelectedPlayer", d.LastSelectedPlayer) &&
         ReadMember(j, "LastSelectedLevel", d.LastSelectedLevel) && ReadMember(j, "GameTime", d.GameTime) &&
         ReadMember(j, "UnlockLevels", d.UnlockLevels) && ReadMember(j, "UnlockCars", d.UnlockCars) &&
         OverwriteList(d.PlayersData, j, "PlayersData") && OverwriteList(d.challengesData, j, "challengesData") &&
         ReadMember(j, "IsHasJson", d.IsHasJson) && ReadMember(j, "hashOfSaveData", d.hashOfSaveData) &&
         ReadMember(j, "selectedEnviroment", d.selectedEnviroment) &&
         ReadMember(j, "lastUnlockedChallenge", d.lastUnlockedChallenge) &&
         ReadMember(j, "currentChallenge", d.currentChallenge) && ReadMember(j, "mode", d.mode);
}

}  // namespace

std::string GPDataBase::GetSavePath() { return (kick::Files::DataFolder() / "SavedGame.json").string(); }

std::string GPDataBase::HashGenerator(const std::string& saveContent) { return kick::Sha256Hex(saveContent); }

std::string GPDataBase::SaveObjectJSON() { return kick::DumpJson(ToJson(SaveData::SaveObjectCreator()), kIndent); }

bool GPDataBase::SaveProgress() {
  if (!SaveData::Instance) return false;
  SaveData& live = *SaveData::Instance;
  live.hashOfSaveData = HashGenerator(SaveObjectJSON());
  std::string text = kick::DumpJson(ToJson(live), kIndent);
  kick::Log::Info(text);
  std::string path = GetSavePath();
  if (!kick::Files::WriteAllText(path, text)) {
    if (!failureLogged.exchange(true))
      kick::Log::Error("Game save file could not be written to: " + path + "; progress cannot be saved");
    return false;
  }
  return true;
}

void GPDataBase::LoadProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  const std::string path = GetSavePath();
  // Saves killed half way leave their temporaries; this is the start of the
  // run, before any save of ours.
  kick::Files::RemoveStaleTemporaries(path);
  failureLogged = false;
  if (!kick::Files::Exists(path)) {
    SaveProgress();
    return;
  }

  auto text = kick::Files::ReadAllText(path);
  if (!text) {
    // Present but unreadable (permissions, a folder in its place): resetting
    // would destroy progress that may read fine later, and the next save
    // would write over it. It is moved aside, kept for recovery, and the
    // game goes on with a new record.
    kick::Log::Error("Game save file could not be read from: " + path);
    std::error_code ec;
    std::filesystem::path aside = path + ".unreadable";
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = path + ".unreadable-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (!ec) kick::Log::Warning("The unreadable save file was kept as: " + aside.string());
    return;
  }

  SaveData& live = *SaveData::Instance;
  auto json = kick::ParseJson(*text);
  bool intact = json && Overwrite(live, *json) && HashGenerator(SaveObjectJSON()) == live.hashOfSaveData;
  if (!intact) {
    // Reset in place, so whoever holds the live record sees the new one.
    live = SaveData{};
    kick::Files::Delete(path);
    SaveProgress();
    kick::Log::Warning("Save file modification detected, Resetting your progress !");
  }
  kick::Log::Info("Game save file successfully loaded from: " + path);
}

void GPDataBase::DeleteProgress() {
  const std::string path = GetSavePath();
  if (kick::Files::Exists(path)) kick::Files::Delete(path);
}
