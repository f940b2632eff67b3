// Replay and ghost: a recorded race plays back on the recorded poses at every
// speed, reversed and paused; it loops; a saved file plays back the same in
// a fresh scene and a damaged one is refused; the time trial's ghost replays
// the best lap, passes through bikes, and is kept on file for the next run.
#include <filesystem>
#include <limits>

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

TEST_F(ReplayTest, TheGhostKeepsTheBestLap) {
  auto lap = [](float x) {
    std::vector<VehicleState> states(3);
    for (auto& st : states) st.Position = {x, 0, 0};
    return states;
  };
  GameObject* g = GameObject::Create("Bike");
  auto* stats = g->AddComponent<Statistics>();
  auto* ghost = g->AddComponent<GhostVehicle>();
  // First lap: it becomes the best.
  ghost->vehicleState = lap(1);
  stats->prevLapCounter = 30;
  ghost->CacheValues();
  EXPECT_EQ(ghost->vehicleStateCache[0].Position.x, 1);
  ghost->ClearValues();
  EXPECT_TRUE(ghost->vehicleState.empty());
  // A slower lap replays the best one.
  ghost->vehicleState = lap(2);
  ghost->UseCachedValues();
  EXPECT_EQ(ghost->vehicleState[0].Position.x, 1);
  // A faster lap replaces it.
  ghost->vehicleState = lap(3);
  stats->prevLapCounter = 25;
  ghost->CacheValues();
  EXPECT_EQ(ghost->vehicleStateCache[0].Position.x, 3);
  EXPECT_EQ(ghost->cachedLapTime, 25);
  // A lap kept from an earlier run that is still faster stays the best.
  ghost->cachedLapTime = 20;
  ghost->vehicleState = lap(4);
  stats->prevLapCounter = 22;
  ghost->CacheValues();
  EXPECT_EQ(ghost->vehicleStateCache[0].Position.x, 3);
  EXPECT_EQ(ghost->vehicleState[0].Position.x, 3);
}

}  // namespace
}  // namespace kick::test

namespace kick::test {
namespace {

namespace fs = std::filesystem;

// A ghost lap of `frames` steps at 50 a second claiming `lapTime`.
ReplayRecording GhostLap(const std::string& track, float lapTime, size_t frames) {
  ReplayRecording lap;
  lap.trackScene = track;
  lap.raceType = "TimeTrial";
  lap.lapTime = lapTime;
  lap.fixedDeltaTime = 0.02f;
  ReplayRacer racer;
  racer.racerName = "You";
  racer.vehicleState.resize(frames);
  for (size_t i = 0; i < frames; ++i) racer.vehicleState[i].Position = {0, 0, float(i) * 0.5f};
  lap.racers.push_back(std::move(racer));
  return lap;
}

// Edited ghosts: a lap time that is no time, or that the track does not
// allow, or that its recording does not last, is not kept as the best.
TEST_F(ReplayTest, AGhostLapTheTrackDoesNotAllowIsRefused) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float lapTime;
    size_t frames;
    const char* says;  // empty: usable
  };
  const Case cases[] = {
      {"nan", kNaN, 3000, "not a lap time"},           {"huge", 1e38f, 3000, "not a lap time"},
      {"negative", -1e38f, 3000, "not a lap time"},    {"blink", 0.001f, 3000, "not a lap time"},
      {"blink_short", 0.001f, 2, "not a lap time"},    {"short_claim", 30.0f, 3000, "does not match"},
      {"too_fast", 2.0f, 100, "faster than this track allows"},
      {"good", 60.0f, 3000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayRecording lap = GhostLap("Track_Test", c.lapTime, c.frames);
    fs::path file = GhostFile("Track_Test");
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(WriteReplayFile(file, lap));
    std::string error;
    auto kept = LoadBestGhost("Track_Test", error, 2000);
    EXPECT_EQ(kept.has_value(), std::string(c.says).empty()) << error;
    if (*c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      // Such a lap is never kept as the best, and a real lap takes its place.
      EXPECT_FALSE(SaveBestGhost(lap, 2000));
      EXPECT_TRUE(SaveBestGhost(GhostLap("Track_Test", 70.0f, 3500), 2000));
    }
  }
  // A ghost of another track under this track's name is not this track's.
  ASSERT_TRUE(WriteReplayFile(GhostFile("Track_Test"), GhostLap("Track_Other", 60, 3000)));
  std::string error;
  EXPECT_FALSE(LoadBestGhost("Track_Test", error, 2000));
}

// The viewer plays race tracks only, of a race type the game has, with
// every pose in this world.
TEST_F(ReplayTest, TheViewerPlaysRaceTracksOnly) {
  struct Case {
    const char* scene;
    const char* raceType;
    float x;
    const char* says;  // empty: plays
  };
  const Case cases[] = {
      {"BikeRace", "Circuit", 0, "does not have"},         {"MainMenu", "Circuit", 0, "does not have"},
      {"Splash", "Circuit", 0, "does not have"},           {"Mobile Demo Scene", "Circuit", 0, "does not have"},
      {"ReplayViewer", "Circuit", 0, "does not have"},     {"Track_Coastline", "Rally", 0, "race type"},
      {"Track_Coastline", "Circuit", std::numeric_limits<float>::quiet_NaN(), "out of this world"},
      {"Track_Coastline", "Circuit", 1e30f, "out of this world"},
      {"Track_Coastline", "Circuit", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ReplayRecording rec = GhostLap(c.scene, 0, 100);
    rec.raceType = c.raceType;
    rec.racers[0].vehicleState[50].Position.x = c.x;
    fs::path file = folder / "viewed.ksreplay";
    ASSERT_TRUE(WriteReplayFile(file, rec));
    std::string why = ReplayViewer::Prepare(file);
    EXPECT_EQ(ReplayViewer::Pending().has_value(), std::string(c.says).empty()) << why;
    if (*c.says) {
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    ReplayViewer::Pending().reset();
  }
}

}  // namespace
}  // namespace kick::test

#include "KillLoop.h"

namespace kick::test {
namespace {

// Replay and ghost writes killed at random moments: every file left is whole,
// the next save clears the temporaries the kills left behind, and no more
// than the newest 20 replays of a track and race type are kept.
TEST(ReplayKill, KilledReplayAndGhostWritesLeaveWholeFilesAndNoLitter) {
  namespace fs = std::filesystem;
  fs::path dir = KillFolder("replay-kill");
  Files::SetDataFolder(dir);
  ReplayRecording race;
  race.trackScene = "Track_Test";
  race.raceType = "Circuit";
  for (int r = 0; r < 10; ++r) {
    ReplayRacer racer;
    racer.racerName = "R" + std::to_string(r);
    racer.vehicleState.resize(600);
    for (size_t i = 0; i < racer.vehicleState.size(); ++i)
      racer.vehicleState[i].Position = {float(r), 0.1f * float(i % 7), 0.37f * float(i)};
    race.racers.push_back(std::move(racer));
  }
  ReplayRecording lap = race;
  lap.raceType = "TimeTrial";
  lap.racers.resize(1);
  lap.racers[0].vehicleState.resize(3000, lap.racers[0].vehicleState.back());
  int writes = 0;
  auto litter = [](const fs::path& folder) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
  };
  int littered = 0;
  KillAtRandomMoments(
      10, 20270106, [] {},
      [&] {
        std::string error;
        SaveRaceReplay(race, error);
        lap.lapTime = 60.0f - 0.0001f * float(++writes);  // always the best so far
        SaveBestGhost(lap);
      },
      [&](int round) {
        SCOPED_TRACE("round " + std::to_string(round));
        littered += litter(ReplayFolder()) + litter(GhostFile("Track_Test").parent_path());
        std::error_code ec;
        int replays = 0;
        for (const auto& e : fs::directory_iterator(ReplayFolder(), ec)) {
          if (e.path().extension() != ".ksreplay") continue;
          ++replays;
          std::string error;
          EXPECT_TRUE(ReadReplayFile(e.path(), error)) << e.path() << ": " << error;
        }
        EXPECT_LE(replays, int(kReplaysKept) + 1);  // a kill between a write and the pruning
        if (Files::Exists(GhostFile("Track_Test"))) {
          std::string error;
          EXPECT_TRUE(ReadReplayFile(GhostFile("Track_Test"), error)) << error;
        }
        // The next run's first save and ghost load tidy up.
        std::string error;
        ASSERT_FALSE(SaveRaceReplay(race, error).empty()) << error;
        LoadBestGhost("Track_Test", error);
        EXPECT_EQ(litter(ReplayFolder()) + litter(GhostFile("Track_Test").parent_path()), 0);
        replays = 0;
        for (const auto& e : fs::directory_iterator(ReplayFolder(), ec)) replays += e.path().extension() == ".ksreplay";
        EXPECT_LE(replays, int(kReplaysKept));
      });
  RecordProperty("KillsInsideAWrite", littered);
  Files::SetDataFolder({});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kick::test
