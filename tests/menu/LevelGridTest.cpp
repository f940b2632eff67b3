/*
 * Checks the level grids and the challenge list: which entries are open, where the marker for the
 * next locked level sits, and what a tap on an open or locked entry does to the choice. Level
 * progress comes from completed counts in Prefs, while challenges live in the SaveData record,
 * which is written to a file. The fixture therefore gives each test an empty data folder and no
 * SaveData instance, so that the record is built afresh when the menu loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "MenuFixture.h"
#include "menu/ChallengeSelection.h"
#include "menu/LevelSelectionManager.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GPDataBase.h"
#include "shell/SaveData.h"

using namespace kick;

namespace {

class LevelGrid : public test::MenuTest {
 protected:
  // The process id in the folder name keeps test processes that run side by side apart. Dropping
  // the shared instance matters as much as emptying the folder: a record left by an earlier test
  // would bring its unlocked challenges along.
  void SetUp() override {
    MenuTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("kickstand-menu-levels-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Files::SetDataFolder(dir_);
    SaveData::Instance.reset();
    Prefs::SetInt("ProfileCreated", 1);
  }
  // The menu goes first, while its data folder still exists; the folder is deleted last, once
  // nothing points to it.
  void TearDown() override {
    MenuTest::TearDown();
    SaveData::Instance.reset();
    Files::SetDataFolder({});
    std::filesystem::remove_all(dir_);
  }
  LevelSelectionManager* OpenLevels() {
    LoadMenu(1);
    Tap("OpenLevels");
    Frames(1);
    return LevelSelectionManager::instance;
  }
  static bool Playable(const std::string& name) { return Obj(name)->GetComponent<Button>()->interactable(); }
  std::filesystem::path dir_;
};

TEST_F(LevelGrid, CompletedCountsUnlockAndMarkTheNextLevel) {
  // Two completed levels open indexes 0, 1 and 2: the finished ones and the next. The other grid
  // has no count stored, which works as 0 and opens only index 0.
  Prefs::SetInt("TotalOffRoadLevelsCompleted", 2);
  auto* grid = OpenLevels();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(Playable("cmLevelButtons0"));
  EXPECT_FALSE(Playable("cmLevelButtons1"));
  EXPECT_FALSE(Active("cmLockedImages0"));
  EXPECT_TRUE(Active("cmLockedImages1"));
  EXPECT_TRUE(Active("cmLevel_watchVideo"));
  // The marker belongs to the first locked level and starts 70 units left of that button's right
  // edge: for a button at x 100 and 200 wide, that is 230.
  EXPECT_EQ(grid->cmLevel_watchVideo->GetComponent<UiElement>()->rect.x,
            grid->cmLevelButtons[1]->rect.x + grid->cmLevelButtons[1]->rect.width - 70);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Playable("OffRoadLevelButtons" + std::to_string(i))) << i;
  EXPECT_FALSE(Playable("OffRoadLevelButtons3"));
  EXPECT_EQ(Obj("OffRoadLevelButtons3Text")->GetComponent<Text>()->text(), "4");

  Tap("OffRoadLevelButtons2");
  EXPECT_EQ(LevelSelectionManager::selectedLevelIndex, 2);
  EXPECT_TRUE(Active("OffRoadHighlighters2"));
  EXPECT_TRUE(Active("nxtBtn_offroad"));
  Tap("cmLevelButtons0");
  // Both grids write the same static index, so the later pick replaces the earlier one: 2 becomes
  // 0.
  EXPECT_EQ(LevelSelectionManager::selectedLevelIndex, 0);
  EXPECT_TRUE(Active("LevelSelectionManager.nextBtn"));
  // Both tracks' NEXT buttons sit in one place and do the same; the off-road
  // one, shown since its level was picked, is drawn on top and takes the tap.
  EXPECT_EQ(EventSystem::CoveredBy(*Obj("LevelSelectionManager.nextBtn")),
            "LevelSelectionManager.nextBtn is covered by nxtBtn_offroad");
  Tap("nxtBtn_offroad");
  EXPECT_TRUE(Active("playerSelectionPanel"));
}

TEST_F(LevelGrid, EveryLevelCompletedShowsNoMarker) {
  // Five completed levels open the sixth, index 5, as well. No locked level is left for the marker
  // to stand on.
  Prefs::SetInt("TotalOffRoadLevelsCompleted", 5);
  OpenLevels();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Playable("OffRoadLevelButtons" + std::to_string(i))) << i;
  EXPECT_FALSE(Active("offRoadLevel_watchVideo"));
}

TEST_F(LevelGrid, ALockedChallengeKeepsThePreviousChoice) {
  LoadMenu(1);
  Tap("OpenChallenges");
  Frames(1);
  auto* grid = FindObjectOfType<ChallengeSelection>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(SaveData::Instance);
  ASSERT_EQ(SaveData::Instance->challengesData.size(), 4u);
  EXPECT_TRUE(SaveData::Instance->challengesData[0].isUnlocked);
  EXPECT_FALSE(SaveData::Instance->challengesData[1].isUnlocked);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "SavedGame.json"));
  std::string first = grid->challengeButtons[0].challengeDescription;
  EXPECT_EQ(Obj("challengeDescription")->GetComponent<Text>()->text(), first);
  // A tap on a locked challenge must change nothing: not the stored choice, the description or the
  // highlighted picture.
  Tap("challengeButtons2");
  EXPECT_EQ(SaveData::Instance->LastSelectedLevel, 0);
  EXPECT_EQ(Obj("challengeDescription")->GetComponent<Text>()->text(), first);
  EXPECT_EQ(grid->challengeButtons[0].lvlButtonImage->sprite, grid->selectedLevelSprite);
  EXPECT_EQ(grid->challengeButtons[2].lvlButtonImage->sprite, grid->lockLevelSprite);

  // The unlock is held twice, in the save record and on the grid's own button entry, so the test
  // sets both.
  SaveData::Instance->challengesData[2].isUnlocked = true;
  grid->challengeButtons[2].isUnlocked = true;
  Tap("challengeButtons2");
  EXPECT_EQ(SaveData::Instance->LastSelectedLevel, 2);
  EXPECT_EQ(grid->challengeButtons[0].lvlButtonImage->sprite, grid->unlockLevelSprite);
  // The pick is written with the save record: a new start reads it back.
  SaveData::Instance = std::make_shared<SaveData>();
  // The instance was just replaced by a blank record, so the 2 can only come from the file.
  GPDataBase::LoadProgress();
  EXPECT_EQ(SaveData::Instance->LastSelectedLevel, 2);
  Tap("ChallengeSelection.OnClickBack");
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("challengeSelection"));
}

}  // namespace
