// Replay and ghost: a recorded race plays back on the recorded poses at every
// speed, reversed and paused; it loops; a saved file plays back the same in
// a fresh scene and a damaged one is refused; the time trial's ghost replays
// the best lap, passes through bikes, and is kept on file for the next run.
#include <filesystem>

#include "RaceFixture.h"
#include "platform/Files.h"
#include "platform/Layers.h"
#include "platform/Time.h"
#include "racing/GhostVehicle.h"
#include "racing/ReplayArchive.h"
#include "racing/ReplayManager.h"
#include "racing/ReplayViewer.h"

namespace kick::test {
namespace {

class ReplayTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("kickstand-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Files::SetDataFolder(folder);
  }
  void TearDown() override {
    RaceTest::TearDown();
    Files::SetDataFolder({});
    std::filesystem::remove_all(folder);
  }

  // Three racers recorded for `seconds` after "GO!".
  ReplayManager* RecordedRace(float seconds) {
    Race(Oval(), [](RaceManager& r) {
      r.totalRacers = 3;
      r.gameObject().AddComponent<ReplayManager>();
    });
    Step(4.2f + seconds);
    ReplayManager* replay = ReplayManager::instance.get();
    replay->StopRecording();
    return replay;
  }

  static void ExpectOnFrame(ReplayManager& replay, int frame) {
    for (const Racer& r : replay.racers) {
      ASSERT_TRUE(r.racer);
      const VehicleState& s = r.vehicleState[size_t(frame)];
      EXPECT_NEAR((r.racer->position() - s.Position).Magnitude(), 0, 1e-3f) << "frame " << frame;
      EXPECT_NEAR(Quaternion::Angle(r.racer->rotation(), s.Rotation), 0, 0.05f) << "frame " << frame;
    }
  }

  // One physics step and its frame.
  void PhysicsStep() { Frames(1, 50); }

  std::filesystem::path folder;
};

TEST_F(ReplayTest, RecordsEveryRacerEveryStepAndPlaysBackOnTheRecordedPoses) {
  ReplayManager* replay = RecordedRace(4);
  ASSERT_EQ(replay->racers.size(), 3u);
  // About four seconds of 50 steps each.
  EXPECT_GT(replay->TotalFrames, 180);
  EXPECT_LT(replay->TotalFrames, 230);
  for (const Racer& r : replay->racers) EXPECT_EQ(static_cast<int>(r.vehicleState.size()), replay->TotalFrames);
  EXPECT_FALSE(replay->savedReplayFile.empty());
  EXPECT_TRUE(Files::Exists(replay->savedReplayFile));

  replay->ViewReplay();
  EXPECT_EQ(RaceManager::instance->_raceState, RaceManager::RaceState::Replay);
  EXPECT_EQ(replay->replayState, ReplayState::Playing);
  for (int i = 0; i < 20; ++i) PhysicsStep();
  EXPECT_EQ(replay->CurrentFrame, 20);
  ExpectOnFrame(*replay, replay->CurrentFrame);
  EXPECT_NEAR(replay->ReplayPercent, 20.0f / float(replay->TotalFrames), 1e-6f);

  // Twice as fast; the same speed again is normal speed.
  replay->AdjustPlaybackSpeed(2);
  for (int i = 0; i < 10; ++i) PhysicsStep();
  EXPECT_EQ(replay->CurrentFrame, 40);
  ExpectOnFrame(*replay, 40);
  replay->AdjustPlaybackSpeed(2);
  EXPECT_EQ(replay->PlaybackSpeed, 1);

  // Paused: time stops and the bikes stay; pause again resumes at normal speed.
  replay->PauseReplay();
  EXPECT_EQ(replay->PlaybackSpeed, 0);
  EXPECT_EQ(Time::timeScale(), 0);
  Frames(10, 50);
  EXPECT_EQ(replay->CurrentFrame, 40);
  ExpectOnFrame(*replay, 40);
  replay->PauseReplay();
  EXPECT_EQ(replay->PlaybackSpeed, 1);
  EXPECT_EQ(Time::timeScale(), 1);

  // Reversed, until frame 2, where it goes forwards at normal speed again.
  replay->AdjustPlaybackSpeed(-1);
  for (int i = 0; i < 10; ++i) PhysicsStep();
  EXPECT_EQ(replay->CurrentFrame, 30);
  ExpectOnFrame(*replay, 30);
  for (int i = 0; i < 28; ++i) PhysicsStep();
  EXPECT_EQ(replay->CurrentFrame, 2);
  EXPECT_EQ(replay->PlaybackSpeed, 1);

  // At the end it starts again from the first frame.
  replay->AdjustPlaybackSpeed(4);
  for (int i = 0; i < replay->TotalFrames / 4 + 2; ++i) PhysicsStep();
  EXPECT_LT(replay->CurrentFrame, 12);

  // Leaving the replay shows the results; the replay goes on behind them.
  replay->ExitReplay();
  EXPECT_EQ(RaceManager::instance->_raceState, RaceManager::RaceState::Complete);
  EXPECT_EQ(replay->PlaybackSpeed, 1);
  EXPECT_EQ(replay->replayState, ReplayState::Playing);
}

TEST_F(ReplayTest, ARaceEndedBeforeAnyStepOffersNoReplay) {
  Race(Oval(), [](RaceManager& r) {
    r.totalRacers = 2;
    r.gameObject().AddComponent<ReplayManager>();
  });
  ReplayManager* replay = ReplayManager::instance.get();
  replay->StopRecording();
  EXPECT_EQ(replay->TotalFrames, 0);
  replay->ViewReplay();
  EXPECT_NE(replay->replayState, ReplayState::Playing);
  EXPECT_NE(RaceManager::instance->_raceState, RaceManager::RaceState::Replay);
}

TEST_F(ReplayTest, ASavedReplayPlaysBackTheSameInAFreshSceneAndADamagedOneIsRefused) {
  ReplayManager* replay = RecordedRace(3);
  std::filesystem::path file = replay->savedReplayFile;
  ASSERT_FALSE(file.empty());
  ReplayRecording recorded = replay->ToRecording();
  std::string error;
  auto read = ReadReplayFile(file, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->racers.size(), recorded.racers.size());
  // The player rides first in the file.
  EXPECT_EQ(read->racers[0].racerName, Player()->racerDetails.racerName);

  // A new scene: fresh bikes driven by the file alone.
  engine.reset();
  engine = std::make_unique<Engine>();
  testground::FlatGround(2000, 0);
  std::vector<Transform*> bikes;
  for (size_t i = 0; i < read->racers.size(); ++i) {
    GameObject* g = Instantiate(Templates::Find("AIVehicles/AIBike_1"), read->racers[i].vehicleState[0].Position,
                                read->racers[i].vehicleState[0].Rotation);
    g->GetComponent<OpponentControl>()->enabled(false);
    bikes.push_back(&g->transform());
  }
  auto* player = GameObject::Create("Replay")->AddComponent<ReplayManager>();
  player->saveReplayFiles = false;
  player->UseRecording(*read, bikes);
  player->replayState = ReplayState::Playing;
  Frames(1, 50);
  for (int i = 0; i < 100; ++i) {
    Frames(1, 50);
    for (size_t r = 0; r < bikes.size(); ++r) {
      const VehicleState& s = read->racers[r].vehicleState[size_t(player->CurrentFrame)];
      ASSERT_NEAR((bikes[r]->position() - s.Position).Magnitude(), 0, 1e-3f) << "racer " << r << " frame " << player->CurrentFrame;
    }
  }

  // Damaged files: cut short, a flipped byte, another version, not a replay.
  auto bytes = *Files::ReadAllText(file);
  std::string flipped = bytes;
  flipped[flipped.size() / 2] ^= 0x40;
  std::string newer = bytes;
  newer[8] = 9;
  struct Case {
    const char* name;
    std::string content;
    const char* says;
  };
  const Case cases[] = {{"cut", bytes.substr(0, bytes.size() / 3), "damaged"},
                        {"flipped", flipped, "damaged"},
                        {"newer", newer, "newer version"},
                        {"text", "hello", "not a replay file"}};
  for (const Case& c : cases) {
    std::filesystem::path bad = folder / (std::string(c.name) + ".ksreplay");
    ASSERT_TRUE(Files::WriteAllText(bad, c.content));
    std::string why = ReplayViewer::Prepare(bad);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
    EXPECT_FALSE(ReplayViewer::Pending()) << c.name;
  }
  // A replay of a track the game has is good to watch.
  read->trackScene = "Track_Coastline";
  std::filesystem::path good = folder / "good.ksreplay";
  ASSERT_TRUE(WriteReplayFile(good, *read));
  EXPECT_EQ(ReplayViewer::Prepare(good), "");
  EXPECT_TRUE(ReplayViewer::Pending());
  ReplayViewer::Pending().reset();
}

TEST_F(ReplayTest, FileNamesAreMadeOfSafeParts) {
  EXPECT_EQ(SanitisedFilePart("Track_Coastline"), "Track_Coastline");
  EXPECT_EQ(SanitisedFilePart("../../etc/passwd"), "______etc_passwd");
  EXPECT_EQ(SanitisedFilePart("a b:c\\d"), "a_b_c_d");
  EXPECT_EQ(SanitisedFilePart(""), "race");
  EXPECT_EQ(SanitisedFilePart("///"), "race");
  EXPECT_EQ(SanitisedFilePart(std::string(200, 'x')).size(), 40u);
  ReplayRecording rec;
  rec.trackScene = "../evil";
  rec.raceType = "Circuit/..";
  rec.racers.push_back({"R", {VehicleState{}, VehicleState{}}, {}});
  std::string error;
  auto file = SaveRaceReplay(rec, error);
  ASSERT_FALSE(file.empty()) << error;
  EXPECT_EQ(file.parent_path(), ReplayFolder());
  EXPECT_EQ(file.filename().string(), "___evil_Circuit____1.ksreplay");
}

TEST_F(ReplayTest, TimeTrialGhostReplaysTheBestLapAndIsKeptForTheNextRun) {
  auto timeTrial = [&] {
    return Race(Oval(), [](RaceManager& r) {
      r._raceType = RaceType::TimeTrial;
      r.timeTrialAutoDrive = true;
    });
  };
  RaceManager* race = timeTrial();
  Statistics* player = Player();
  ASSERT_NE(player, nullptr);
  auto* ghost = player->GetComponent<GhostVehicle>();
  ASSERT_NE(ghost, nullptr);
  // Ride to the line, then a whole lap; at the line the bike is the
  // player's again, and goes back to the autopilot.
  for (int i = 0; i < 120 && !race->raceStarted; ++i) Step(0.1f);
  Step(1.1f);
  player->AIMode();
  for (int i = 0; i < 120 && player->lap < 2; ++i) Step(0.5f);
  ASSERT_EQ(player->lap, 2) << "no lap in a minute: " << player->Describe() << " started=" << race->raceStarted;
  EXPECT_TRUE(ghost->record);
  GameObject* copy = race->activeGhostCar.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Ghost");
  EXPECT_FALSE(copy->CompareTag("Player"));
  EXPECT_EQ(copy->GetComponent<Statistics>() == nullptr || copy->GetComponent<Statistics>()->IsDestroying(), true);
  auto* playing = copy->GetComponent<GhostVehicle>();
  ASSERT_NE(playing, nullptr);
  EXPECT_TRUE(playing->play);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().layer(), LayerMask::NameToLayer("IgnoreCollision"));
  EXPECT_EQ(playing->vehicleState.size(), ghost->vehicleStateCache.size());
  // The next lap records from its first step (the loop looks every half second).
  EXPECT_LE(ghost->vehicleState.size(), 26u);
  // The ghost rides the lap it was given, step by step.
  Frames(30, 50);
  const VehicleState& s = playing->vehicleState[size_t(playing->CurrentFrame)];
  EXPECT_NEAR((copy->transform().position() - s.Position).Magnitude(), 0, 1e-3f);
  // The lap is kept on file.
  std::string error;
  auto kept = LoadBestGhost(SceneManager::GetActiveScene().name, error);
  ASSERT_TRUE(kept) << error;
  EXPECT_NEAR(kept->lapTime, player->bestLapCounter, 1e-4f);
  EXPECT_EQ(kept->racers[0].vehicleState.size(), ghost->vehicleStateCache.size());

  // A new run: at the start line the kept lap rides along from the start.
  engine.reset();
  engine = std::make_unique<Engine>();
  RegisterContent();
  race = timeTrial();
  player = Player();
  for (int i = 0; i < 60 && !race->raceStarted; ++i) Step(0.5f);
  ASSERT_TRUE(race->raceStarted);
  Frames(5, 50);
  ASSERT_TRUE(race->activeGhostCar) << "the kept ghost rides from the line";
  EXPECT_NEAR(player->GetComponent<GhostVehicle>()->cachedLapTime, kept->lapTime, 1e-4f);
}

}  // namespace
}  // namespace kick::test
