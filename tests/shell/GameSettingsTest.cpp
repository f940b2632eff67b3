/*
 * Checks that player settings survive a restart and reach the audio and key binding layers. Each
 * test gets its own temporary data folder and in-memory preferences, then calls Launch to imitate
 * a program start, changes or corrupts stored values, and launches again. Results are read from
 * three places: the SaveData record, the AudioListener volumes and the warnings caught from the
 * log. Those are globals, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "shell/GPDataBase.h"
#include "shell/GameSettings.h"
#include "shell/SaveData.h"

namespace {

namespace fs = std::filesystem;
using kick::AudioListener;

class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kickstand-settings-XXXXXX").string();
    // mkdtemp overwrites the X characters in place with a unique suffix, so pattern must be a
    // writable string and holds the real folder name only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
    kick::Files::SetDataFolder(dir_);
    kick::Prefs::OpenInMemory();
    kick::KeyBindings::Clear();
    SaveData::Instance.reset();
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
    sink_ = kick::Log::AddSink([this](kick::LogLevel level, const std::string& l) {
      if (level == kick::LogLevel::Warning) warnings.push_back(l);
    });
  }
  void TearDown() override {
    kick::Log::RemoveSink(sink_);
    SaveData::Instance.reset();
    kick::KeyBindings::Clear();
    AudioListener::volume = AudioListener::musicVolume = AudioListener::effectsVolume = 1;
    kick::Files::SetDataFolder({});
    // With an error_code, a failed delete is ignored instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A new run: the record read from the file, then the settings.
  void Launch() {
    // Dropping the record in memory means later values can only come from the file. Preferences
    // are left alone, so keys stored before a launch are still there to be read.
    SaveData::Instance.reset();
    GPDataBase::LoadProgress();
    GameSettings::Load();
  }
  fs::path dir_;
  std::vector<std::string> warnings;
  int sink_ = 0;
};

TEST_F(GameSettingsTest, VolumesAndMuteAreHeardAtOnceAndKeptForTheNextRun) {
  Launch();
  GameSettings::SetVolume(GameSettings::Volume::Music, 0.25f);
  GameSettings::SetVolume(GameSettings::Volume::Effects, 0.5f);
  GameSettings::SetVolume(GameSettings::Volume::Game, 0.8f);
  EXPECT_FLOAT_EQ(AudioListener::musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.8f);
  GameSettings::SetUseSound(false);
  // Muting silences the listener but leaves the stored GameVolume at 0.8, which is why unmuting
  // after the relaunch below brings back 0.8.
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
  GameSettings::Save();

  // Put the listener back to full so that the checks below can pass only if Launch applies the
  // saved values.
  AudioListener::volume = AudioListener::musicVolume = AudioListener::effectsVolume = 1;
  Launch();
  EXPECT_TRUE(warnings.empty());
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(SaveData::Instance->SFXVolume, 0.5f);
  EXPECT_FLOAT_EQ(SaveData::Instance->GameVolume, 0.8f);
  EXPECT_FALSE(SaveData::Instance->UseSound);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
  EXPECT_FLOAT_EQ(AudioListener::musicVolume, 0.25f);
  GameSettings::SetUseSound(true);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.8f);
}

TEST_F(GameSettingsTest, AVolumeOutOfRangeIsOneAndAWarningAndIsWrittenBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float stored;
    std::string shown;
  };
  // One value above the range, one below, and NaN, which compares false with both bounds and so
  // slips past a plain "below 0 or above 1" test.
  for (const Case& c : {Case{7.0f, "7"}, Case{-0.5f, "-0.5"}, Case{nan, "nan"}}) {
    warnings.clear();
    // MusicVolume is outside the file's fingerprint: a hand edit loads as it is.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->MusicVolume = c.stored;
    ASSERT_TRUE(GPDataBase::SaveProgress());
    Launch();
    EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 1.0f) << c.shown;
    EXPECT_FLOAT_EQ(AudioListener::musicVolume, 1.0f) << c.shown;
    // Must be an ASSERT, since the next lines index warnings[0].
    ASSERT_EQ(warnings.size(), 1u) << c.shown;
    EXPECT_NE(warnings[0].find("Setting MusicVolume '"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("is not a volume from 0 to 1; using 1"), std::string::npos) << warnings[0];
    // Mended in the file too: the next run is quiet.
    warnings.clear();
    Launch();
    EXPECT_TRUE(warnings.empty()) << c.shown;
  }
}

TEST_F(GameSettingsTest, LoadDefinesTheGameKeysAndReadsTheStoredOnes) {
  // Stored before Launch because the bindings are read while loading: "T" replaces the default,
  // while "Nonsense" falls back to A with a warning.
  kick::Prefs::SetString("KeyBinding.Throttle", "T");
  kick::Prefs::SetString("KeyBinding.SteerLeft", "Nonsense");
  Launch();
  EXPECT_EQ(kick::KeyBindings::Bound("Throttle"), kick::KeyCode::T);
  EXPECT_EQ(kick::KeyBindings::Bound("SteerLeft"), kick::KeyCode::A);
  // Comparing the whole list also proves that the valid Throttle key raised no warning.
  EXPECT_EQ(warnings, std::vector<std::string>{"Setting KeyBinding.SteerLeft 'Nonsense' is not a key; using A"});
  // Every riding and menu action is bindable, and the defaults never clash.
  for (const auto& a : kick::KeyBindings::Actions()) {
    EXPECT_FALSE(a.label.empty()) << a.name;
    EXPECT_EQ(kick::KeyBindings::ConflictFor(a.name, a.defaultKey), "") << a.name;
  }
}

}  // namespace
