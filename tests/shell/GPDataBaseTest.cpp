/*
 * Tests saving and loading of the player's progress against real files, with a new temporary
 * folder for each test. The usual path is to save a record with known values, change the file or
 * its surroundings, load into a new record as a launch would, and then check the live record, the
 * file and the log together. Data that is malformed or no longer matches its fingerprint gives way
 * to a default record, recognised by its 5 coins, while a save that cannot be read at all is moved
 * aside. The live record and the data folder are process-wide, so the fixture sets and clears both
 * around each test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

namespace {

namespace fs = std::filesystem;
namespace Files = kick::Files;
using kick::Json;

// Both are matched against the log. The second is only a prefix: tests append the save path to it
// to get the full message.
constexpr const char* kReset = "Save file modification detected, Resetting your progress !";
constexpr const char* kLoaded = "Game save file successfully loaded from: ";

// mkdtemp fills in the six X's in place, so it needs a writable string that ends with them. On
// failure the result is an empty path, which SetUp checks for.
fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kickstand-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

class GPDataBaseTest : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, so no test runs without its own
  // folder. The live record starts out null; a test that needs one creates it itself or through
  // the helpers.
  void SetUp() override {
    dir_ = MakeTempFolder();
    ASSERT_FALSE(dir_.empty());
    Files::SetDataFolder(dir_);
    SaveData::Instance.reset();
  }
  // Runs even when a test failed halfway. The error_code overload keeps a failed clean-up from
  // throwing out of the fixture.
  void TearDown() override {
    SaveData::Instance.reset();
    Files::SetDataFolder({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A live record with progress in every fingerprinted part, saved to disk.
  void SaveSomeProgress() {
    // The values are chosen so that tests can tell outcomes apart: 42 coins against the default 5,
    // a locked second bike and a missing middle tyre for edits to flip, and 0.3f, which has no
    // exact binary form.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData& d = *SaveData::Instance;
    d.Coins = 42;
    d.Level = 3;
    d.GameVolume = 0.3f;
    d.PlayersData = {PlayerData(true, 1), PlayerData(false, 1)};
    d.PlayersData[0].tires = {true, false, true};
    d.challengesData = {ChallengeLevels{true, 2}, ChallengeLevels{}};
    // Not part of the fingerprint. It differs from the default 0, so a lost or reset mode shows.
    d.mode = 4;
    // An ASSERT in a helper returns from the helper only; the calling test carries on, though it
    // is marked as failed.
    ASSERT_TRUE(GPDataBase::SaveProgress());
  }

  std::string FileText() { return Files::ReadAllText(GPDataBase::GetSavePath()).value_or(""); }

  // Edits the file as a player would with a text editor.
  void EditFile(const std::function<void(Json&)>& edit) {
    // The stored fingerprint is left as it was unless the edit touches it, so after a change to a
    // covered field it no longer fits the data.
    auto json = kick::ParseJson(FileText());
    ASSERT_TRUE(json.has_value());
    edit(*json);
    ASSERT_TRUE(Files::WriteAllText(GPDataBase::GetSavePath(), kick::DumpJson(*json)));
  }

  // As at application start: a new live record, then load.
  void Relaunch() {
    // The new record holds only defaults, so saved values seen afterwards must have come from the
    // file.
    SaveData::Instance = std::make_shared<SaveData>();
    GPDataBase::LoadProgress();
  }

  fs::path dir_;
};

TEST_F(GPDataBaseTest, GetSavePath_IsSavedGameJsonInTheDataFolder) {
  EXPECT_EQ(fs::path(GPDataBase::GetSavePath()), dir_ / "SavedGame.json");
}

// A first launch is not a reset and not a load: the default record is written, fingerprint
// included, and neither message is logged.
TEST_F(GPDataBaseTest, LoadProgress_WithoutFileWritesTheNewRecord) {
  kick::LogCapture log;
  Relaunch();
  ASSERT_TRUE(Files::Exists(GPDataBase::GetSavePath()));
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_FALSE(log.Contains(kLoaded));

  auto json = kick::ParseJson(FileText());
  ASSERT_TRUE(json.has_value());
  std::vector<std::string> members;
  for (auto& [key, value] : json->Members()) members.push_back(key);
  // Names and order are both compared, so adding, renaming or moving a saved field means changing
  // this list too.
  const std::vector<std::string> fieldOrder = {
      "FirstTime",     "GameVolume",         "GamePlayMusic",         "MainMenuMusic",    "MusicVolume",
      "SFXVolume",     "SplashSound",        "Level",                 "Coins",            "UseSound",
      "LastSelectedPlayer", "LastSelectedLevel", "GameTime",          "UnlockLevels",     "UnlockCars",
      "PlayersData",   "challengesData",     "IsHasJson",             "hashOfSaveData",   "selectedEnviroment",
      "lastUnlockedChallenge", "currentChallenge", "mode"};
  EXPECT_EQ(members, fieldOrder);
  EXPECT_EQ((*json)["Coins"], 5);
  EXPECT_EQ((*json)["UseSound"], true);
  EXPECT_EQ((*json)["hashOfSaveData"], SaveData::Instance->hashOfSaveData);
  // 64 hexadecimal digits make the 32 bytes of a SHA-256 digest.
  EXPECT_EQ(SaveData::Instance->hashOfSaveData.size(), 64u);
  // One member per line.
  EXPECT_NE(FileText().find("\n    \"Coins\": 5,\n"), std::string::npos);
}

TEST_F(GPDataBaseTest, LoadProgress_UntouchedFileRestoresEveryField) {
  SaveSomeProgress();
  // A copy by value, taken before Relaunch replaces the live record. The comparison covers the
  // stored fingerprint as well.
  SaveData saved = *SaveData::Instance;

  kick::LogCapture log;
  Relaunch();
  EXPECT_EQ(*SaveData::Instance, saved);
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_EQ(log.Count(std::string(kLoaded) + GPDataBase::GetSavePath()), 1);
}

TEST_F(GPDataBaseTest, SaveProgress_TwiceGivesIdenticalFilesAndLogsTheText) {
  SaveSomeProgress();
  std::string first = FileText();
  kick::LogCapture log;
  // The first save has left its fingerprint in the live record. The second file can only be
  // identical because that stored fingerprint does not feed into the new one.
  ASSERT_TRUE(GPDataBase::SaveProgress());
  EXPECT_EQ(FileText(), first);
  EXPECT_EQ(log.Count(first), 1);
}

TEST_F(GPDataBaseTest, LoadProgress_HandEditedFingerprintedFieldResetsProgress) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
  };
  // Besides changed progress, the fingerprint itself is attacked in two ways: a missing one does
  // not count as a match, and the comparison is case-sensitive, so the same digits in upper case
  // fail too.
  const Case cases[] = {
      {"more coins", [](Json& j) { j["Coins"] = 99999; }},
      {"bike unlocked", [](Json& j) { j["PlayersData"][1]["isUnlocked"] = true; }},
      {"tyre bought", [](Json& j) { j["PlayersData"][0]["tires"][1] = true; }},
      {"challenge unlocked", [](Json& j) { j["lastUnlockedChallenge"] = 9; }},
      {"fingerprint removed", [](Json& j) { j.Erase("hashOfSaveData"); }},
      {"fingerprint upper-cased",
       [](Json& j) {
         std::string h = j["hashOfSaveData"].AsString();
         // toupper is undefined for negative values, hence the cast to unsigned char first.
         for (auto& ch : h) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
         j["hashOfSaveData"] = h;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSomeProgress();
    EditFile(c.edit);

    kick::LogCapture log;
    Relaunch();
    // Both messages are expected: the file is reported as loaded even though its contents are then
    // thrown out.
    EXPECT_EQ(log.Count(kReset), 1);
    EXPECT_EQ(log.Count(std::string(kLoaded) + GPDataBase::GetSavePath()), 1);
    SaveData fresh;
    // The reset record has been saved and so carries a fingerprint, which a newly built one lacks.
    // Copying it over lets the comparison cover all the other fields.
    fresh.hashOfSaveData = SaveData::Instance->hashOfSaveData;
    EXPECT_EQ(*SaveData::Instance, fresh);
    EXPECT_EQ(SaveData::Instance->Coins, 5);
    EXPECT_TRUE(SaveData::Instance->PlayersData.empty());

    // The file now holds the new record, and it loads cleanly.
    auto json = kick::ParseJson(FileText());
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["Coins"], 5);
    EXPECT_TRUE((*json)["PlayersData"].empty());
    log.Clear();
    Relaunch();
    EXPECT_FALSE(log.Contains(kReset));
  }
}

TEST_F(GPDataBaseTest, LoadProgress_DamagedFileResetsWithoutThrowing) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The array and the number are valid JSON, so parsing alone does not reject them; the top level
  // has to be an object.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", "{\n    \"FirstTime\": 0,\n    \"GameVol"},
      {"not json", "Coins = 5000"},
      {"an array", "[1, 2, 3]"},
      {"a number", "42"},
      {"invalid UTF-8", "{\"hashOfSaveData\": \"\xff\xfe\"}"},
      // Deep enough to run a recursive copy off the stack.
      {"deeply nested member", "{\"PlayersData\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"deeply nested objects", std::string(100000, '{')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSomeProgress();
    // Written directly, since EditFile can only work on text that parses and would write valid
    // JSON back.
    ASSERT_TRUE(Files::WriteAllText(GPDataBase::GetSavePath(), c.text));
    kick::LogCapture log;
    Relaunch();
    EXPECT_EQ(log.Count(kReset), 1);
    EXPECT_EQ(SaveData::Instance->Coins, 5);
    EXPECT_TRUE(kick::ParseJson(FileText()).has_value());
  }
}

TEST_F(GPDataBaseTest, LoadProgress_MemberOfWrongTypeResets) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
  };
  // 1LL << 40 is 1,099,511,627,776, far above the 2,147,483,647 a 32-bit int holds. It must be
  // refused rather than cut down to fit, just as 5.5 must not be rounded to 5.
  const Case cases[] = {
      {"coins as text", [](Json& j) { j["Coins"] = "many"; }},
      {"coins beyond int", [](Json& j) { j["Coins"] = 1LL << 40; }},
      {"coins with a fraction", [](Json& j) { j["Coins"] = 5.5; }},
      {"sound as number", [](Json& j) { j["UseSound"] = 1; }},
      {"volume as text", [](Json& j) { j["GameVolume"] = "loud"; }},
      {"bikes as object", [](Json& j) { j["PlayersData"] = Json::Object(); }},
      {"bike as number", [](Json& j) { j["PlayersData"][0] = 3; }},
      {"tyre as number", [](Json& j) { j["PlayersData"][0]["tires"][0] = 1; }},
      {"fingerprint as number", [](Json& j) { j["hashOfSaveData"] = 7; }},
      // Not fingerprinted, but still not trusted when of the wrong type.
      {"mode as text", [](Json& j) { j["mode"] = "open world"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSomeProgress();
    EditFile(c.edit);
    kick::LogCapture log;
    Relaunch();
    EXPECT_EQ(log.Count(kReset), 1);
    EXPECT_EQ(SaveData::Instance->Coins, 5);
    // The saved mode was 4, so 0 shows that one bad member discards the whole record and the good
    // members are not kept.
    EXPECT_EQ(SaveData::Instance->mode, 0);
  }
}

TEST_F(GPDataBaseTest, LoadProgress_EditOfFieldOutsideFingerprintLoadsAsEdited) {
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::function<bool(const SaveData&)> holds;
  };
  // These fields are left out of the fingerprint, so it still matches after the edit. 0.25 is
  // exact in binary, which makes the == on the float sound. With mode removed, the 4 that was
  // saved is gone and the new record's 0 remains.
  const Case cases[] = {
      {"mode", [](Json& j) { j["mode"] = 2; }, [](const SaveData& d) { return d.mode == 2; }},
      {"selectedEnviroment", [](Json& j) { j["selectedEnviroment"] = 3; },
       [](const SaveData& d) { return d.selectedEnviroment == 3; }},
      {"currentChallenge", [](Json& j) { j["currentChallenge"] = 6; },
       [](const SaveData& d) { return d.currentChallenge == 6; }},
      {"MusicVolume", [](Json& j) { j["MusicVolume"] = 0.25; },
       [](const SaveData& d) { return d.MusicVolume == 0.25f; }},
      // A member missing from the file leaves the field as it was.
      {"mode removed", [](Json& j) { j.Erase("mode"); }, [](const SaveData& d) { return d.mode == 0; }},
      {"unknown member", [](Json& j) { j["FutureField"] = true; }, [](const SaveData& d) { return d.Coins == 42; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSomeProgress();
    EditFile(c.edit);
    kick::LogCapture log;
    Relaunch();
    EXPECT_FALSE(log.Contains(kReset));
    // 42 rather than 5 confirms that the rest of the saved progress came in along with the edited
    // field.
    EXPECT_EQ(SaveData::Instance->Coins, 42);
    EXPECT_TRUE(c.holds(*SaveData::Instance));
  }
}

TEST_F(GPDataBaseTest, LoadProgress_ResetKeepsTheSameLiveRecordObject) {
  SaveSomeProgress();
  EditFile([](Json& j) { j["Coins"] = 100000; });
  // A second pointer to the live record stands in for code that holds on to it. Comparing the
  // pointers checks that the reset refills the same object, so such holders see the new values
  // instead of a stale record.
  auto held = std::make_shared<SaveData>();
  SaveData::Instance = held;
  GPDataBase::LoadProgress();
  EXPECT_EQ(SaveData::Instance, held);
  EXPECT_EQ(held->Coins, 5);
}

// Loading creates the missing record itself, whereas SaveProgress without one refuses and returns
// false.
TEST_F(GPDataBaseTest, LoadProgress_WithoutLiveRecordCreatesOne) {
  SaveSomeProgress();
  SaveData::Instance.reset();
  GPDataBase::LoadProgress();
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_EQ(SaveData::Instance->Coins, 42);
}

TEST_F(GPDataBaseTest, LoadProgress_UnreadableSaveIsKeptAside_AndSavingGoesOn) {
  // A folder cannot be read as a file, whatever rights the test runs with. That counts as
  // unreadable, not as tampered with, so there is no reset message and the old contents survive
  // under the new name.
  fs::create_directory(GPDataBase::GetSavePath());  // a folder in the file's place
  std::ofstream(fs::path(GPDataBase::GetSavePath()) / "inside.txt") << "kept";
  kick::LogCapture log;
  Relaunch();
  EXPECT_FALSE(log.Contains(kReset));
  EXPECT_TRUE(log.Contains("could not be read"));
  EXPECT_TRUE(fs::exists(fs::path(GPDataBase::GetSavePath() + ".unreadable") / "inside.txt"));
  EXPECT_EQ(SaveData::Instance->Coins, 5);
  SaveData::Instance->Coins = 77;
  // Works because moving the folder aside has freed the save path.
  EXPECT_TRUE(GPDataBase::SaveProgress());
  Relaunch();
  EXPECT_EQ(SaveData::Instance->Coins, 77);
}

TEST_F(GPDataBaseTest, SaveObjectCreator_CopiesOnlyTheFingerprintedFields) {
  SaveData::Instance = std::make_shared<SaveData>();
  // The numbers all differ from one another, so two fields swapped in the copy would show up.
  SaveData& live = *SaveData::Instance;
  live.FirstTime = 1;
  live.GameVolume = 0.1f;
  live.GamePlayMusic = 0.2f;
  live.MainMenuMusic = 0.3f;
  live.MusicVolume = 0.4f;
  live.SFXVolume = 0.5f;
  live.SplashSound = 0.6f;
  live.Level = 7;
  live.Coins = 8;
  live.UseSound = false;
  live.LastSelectedPlayer = 9;
  live.LastSelectedLevel = 10;
  live.GameTime = 11;
  live.UnlockLevels = true;
  live.UnlockCars = true;
  live.PlayersData = {PlayerData(true, 1)};
  live.challengesData = {ChallengeLevels{true, 3}};
  live.IsHasJson = true;
  live.hashOfSaveData = "abc";
  live.selectedEnviroment = 12;
  live.lastUnlockedChallenge = 13;
  live.currentChallenge = 14;
  live.mode = 15;

  // The expected copy is the live record with five fields back at their defaults. Those are the
  // fields an edit of the file can change unnoticed, apart from the fingerprint, which cannot be
  // part of its own input.
  SaveData expected = live;
  expected.MusicVolume = 1;
  expected.hashOfSaveData.clear();
  expected.selectedEnviroment = 0;
  expected.currentChallenge = 0;
  expected.mode = 0;
  EXPECT_EQ(SaveData::SaveObjectCreator(), expected);
}

TEST_F(GPDataBaseTest, HashGenerator_IsTheFingerprintOfTheCopy) {
  // The well-known SHA-256 test value for "abc", in lower-case hexadecimal. Another algorithm or
  // letter case would make existing saves fail their check.
  EXPECT_EQ(GPDataBase::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  SaveSomeProgress();
  EXPECT_EQ(SaveData::Instance->hashOfSaveData, GPDataBase::HashGenerator(GPDataBase::SaveObjectJSON()));
}

// SetUp leaves no live record, so there is nothing to write. The save reports false and does not
// create a file of defaults.
TEST_F(GPDataBaseTest, SaveProgress_WithoutLiveRecordWritesNothing) {
  EXPECT_FALSE(GPDataBase::SaveProgress());
  EXPECT_FALSE(Files::Exists(GPDataBase::GetSavePath()));
}

TEST_F(GPDataBaseTest, SaveProgress_WritesVolumesAsTheirShortFormAndReadsThemBack) {
  const float volumes[] = {0.3f, 0.1f, 1.0f / 3.0f, 0.0f, 1e-7f, 123456.78f};
  for (float v : volumes) {
    SCOPED_TRACE(v);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->GameVolume = v;
    ASSERT_TRUE(GPDataBase::SaveProgress());
    kick::LogCapture log;
    Relaunch();
    // A volume that came back even slightly different would no longer fit the fingerprint, so a
    // missing reset matters as much as the equal value below.
    EXPECT_FALSE(log.Contains(kReset));
    EXPECT_EQ(SaveData::Instance->GameVolume, v);
  }
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->GameVolume = 0.3f;
  ASSERT_TRUE(GPDataBase::SaveProgress());
  // The comma belongs to the search: 0.3f widened to double would print as 0.30000001..., which
  // this text does not match.
  EXPECT_NE(FileText().find("\"GameVolume\": 0.3,"), std::string::npos);
}

TEST_F(GPDataBaseTest, SaveProgress_ExtremeFloatsReadBackExactlyAndKeepTheFingerprint) {
  // Covers the largest and smallest magnitudes, denormals and negative zero. 16777217 is 2^24 + 1,
  // which a float cannot hold, so the literal is already rounded to 16777216 before it is saved.
  const float values[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(), -0.0f, 16777217.0f, 0.1f};
  for (float v : values) {
    SCOPED_TRACE(v);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->GameVolume = v;
    SaveData::Instance->SFXVolume = -v;
    ASSERT_TRUE(GPDataBase::SaveProgress());
    kick::LogCapture log;
    Relaunch();
    EXPECT_FALSE(log.Contains(kReset));
    // Compares bits because -0.0f == 0.0f is true, and a lost minus sign would go unnoticed.
    // SFXVolume takes the opposite sign, so both zeros are written in the same file.
    EXPECT_EQ(std::memcmp(&SaveData::Instance->GameVolume, &v, sizeof v), 0);
    float negated = -v;
    EXPECT_EQ(std::memcmp(&SaveData::Instance->SFXVolume, &negated, sizeof v), 0);
  }
}

TEST_F(GPDataBaseTest, LoadProgress_FifoAtTheSavePathNeverBlocks) {
  // A plain open of a FIFO for reading waits until someone opens it for writing, so a loader that
  // did not guard against this would hang the test here.
  ASSERT_EQ(mkfifo(GPDataBase::GetSavePath().c_str(), 0600), 0);
  kick::LogCapture log;
  Relaunch();  // returns: nobody ever writes into the FIFO
  EXPECT_TRUE(log.Contains("could not be read"));
  EXPECT_EQ(SaveData::Instance->Coins, 5);
  SaveData::Instance->Coins = 9;
  // The save path has to be usable again after the FIFO was found there, and the next launch must
  // read the 9 back.
  EXPECT_TRUE(GPDataBase::SaveProgress());
  Relaunch();
  EXPECT_EQ(SaveData::Instance->Coins, 9);
}

TEST_F(GPDataBaseTest, LoadProgress_ClearsTemporariesOfKilledSaves) {
  SaveSomeProgress();
  for (int n = 0; n < 5; ++n)
    std::ofstream(GPDataBase::GetSavePath() + ".tmp-1-2-" + std::to_string(n)) << "half a sa";
  // Has the same ending but belongs to another file, so the clean-up must go by the full save name
  // and not just by the .tmp part.
  std::ofstream(dir_ / "other.json.tmp-1-2-0") << "not ours";
  Relaunch();
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  // Directory order is unspecified. After sorting, the upper-case S comes before the lower-case o.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"SavedGame.json", "other.json.tmp-1-2-0"}));
  EXPECT_EQ(SaveData::Instance->Coins, 42);
}

TEST_F(GPDataBaseTest, ReadOnlyFolder_LoadsTheProgress_AndSaysOnceItCannotBeSaved) {
  SaveSomeProgress();
  ASSERT_EQ(chmod(GPDataBase::GetSavePath().c_str(), 0444), 0);
  // No write permission on the folder means no file can be created, renamed or removed in it. 0555
  // also opens the folder, which mkdtemp made private to its owner, to the other user the child
  // may become.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  // In a child that permissions bind (an unprivileged user when the tests run as root).
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because once the user id has been given up the process may no longer
    // change its group. 100 cannot be confused with the result bits below, which add up to 7 at
    // most.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    kick::LogCapture log;
    Relaunch();
    // The child's failures are reported as bits in its exit status: 1 for progress not loaded, 2
    // for a save that claimed success, 4 for a wrong number of warnings. A status of 5 would mean
    // the first and the last.
    int bad = SaveData::Instance->Coins == 42 && !log.Contains(kReset) ? 0 : 1;
    SaveData::Instance->Coins = 50;
    // The second save is tried only if the first one failed, as it should. The two failures
    // together must produce a single warning.
    if (GPDataBase::SaveProgress() || GPDataBase::SaveProgress()) bad |= 2;
    if (log.Count("progress cannot be saved") != 1) bad |= 4;
    // _exit ends the child without running destructors or returning to gtest, so it neither runs
    // TearDown on the shared folder nor reports the test a second time.
    _exit(bad);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Given back before the exit status is checked, so that TearDown can empty the folder even when
  // the child reported a failure.
  chmod(dir_.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(GPDataBaseTest, DeleteProgress_RemovesTheFile) {
  GPDataBase::DeleteProgress();  // nothing there: no harm
  SaveSomeProgress();
  GPDataBase::DeleteProgress();
  EXPECT_FALSE(Files::Exists(GPDataBase::GetSavePath()));
}

}  // namespace
