/*
 * Checks how a race is set up, run and ended: preferences and limits turned into manager fields,
 * start places and countdown, knock-outs, rewards, ranks, and the aids that guide the rider. Most
 * cases build an oval race through the fixture, handing over a lambda that fills in the manager's
 * fields before the race applies its limits, then step simulated time and read the manager and the
 * riders' Statistics. The preference store, the time scale and the RankManager instance are
 * shared, so loops that build several races destroy the old objects and run a frame before the
 * next. The reward kill test works without the fixture and opens its own store and engine.
 */
#include <limits>
#include <set>

#include "KillLoop.h"
#include "RaceFixture.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "racing/DataLoader.h"
#include "racing/DriftPointController.h"
#include "racing/RaceRules.h"
#include "racing/Vexa_MainMenuCustomScript.h"

namespace kick::test {

// Writes each row to the preference store and reads the fields back without running a race: the
// manager is disabled inside the build scope, yet must have loaded its values by the time the
// scope closes.
TEST_F(RaceTest, PreferencesReachTheRaceManager) {
  struct Case {
    const char* aiText;
    const char* typeText;
    AiDifficulty ai;
    RaceType type;
  };
  // The last row holds names that no type or difficulty has: "Brutal" must fall back to Custom and
  // "Rally" to Circuit, rather than keep a value from the row before.
  for (Case c : {Case{"Easy", "LapKnockout", AiDifficulty::Easy, RaceType::LapKnockout},
                 Case{"Medium", "Drift", AiDifficulty::Meduim, RaceType::Drift},
                 Case{"Hard", "SpeedTrap", AiDifficulty::Hard, RaceType::SpeedTrap},
                 Case{"Custom", "Circuit", AiDifficulty::Custom, RaceType::Circuit},
                 Case{"Brutal", "Rally", AiDifficulty::Custom, RaceType::Circuit}}) {
    Prefs::SetString("PlayerVehicle", "Sportbike_2");
    Prefs::SetString("AiDifficulty", c.aiText);
    Prefs::SetString("RaceType", c.typeText);
    Prefs::SetInt("Opponents", 5);
    Prefs::SetInt("Laps", 4);
    Prefs::SetString("PlayerName", "Ada");
    auto* g = GameObject::Create("Race");
    RaceManager* race = nullptr;
    {
      BuildScope scope;
      g->AddComponent<DataLoader>();
      race = g->AddComponent<RaceManager>();
      // Set after the component is added but before the scope closes, so the flag is in place when
      // the preferences are loaded.
      race->loadRacePreferences = true;
      race->enabled(false);
    }
    EXPECT_EQ(race->aiDifficulty, c.ai) << c.aiText;
    EXPECT_EQ(race->_raceType, c.type) << c.typeText;
    // The five stored opponents do not include the player, who makes the sixth racer.
    EXPECT_EQ(race->totalRacers, 6);
    EXPECT_EQ(race->totalLaps, 4);
    EXPECT_EQ(race->playerName, "Ada");
    ASSERT_TRUE(race->playerCar);
    EXPECT_EQ(race->playerCar->name, "PlayerVehicles/Sportbike_2");
    Destroy(g);
    Frames(1);
  }
}

// A hand-edited store may hold any int under the race preferences.
TEST_F(RaceTest, StoredOpponentsAndLapsAreClampedToWhatARaceHolds) {
  struct Case {
    int opponents, laps;
    int wantRacers, wantLaps;
  };
  const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Adding the player to the largest int would overflow, so that row also proves the limit holds
  // at the edge. With -1 opponents the sum is 0 racers, which is raised to 1; the ordinary row 5
  // and 4 gives 6 racers and 4 laps untouched.
  for (Case c : {Case{kMax, kMax, 100, 1000}, Case{kMin, kMin, 1, 1}, Case{-1, -7, 1, 1}, Case{5, 4, 6, 4}}) {
    Prefs::SetInt("Opponents", c.opponents);
    Prefs::SetInt("Laps", c.laps);
    auto* g = GameObject::Create("Race");
    RaceManager* race = nullptr;
    {
      BuildScope scope;
      g->AddComponent<DataLoader>();
      race = g->AddComponent<RaceManager>();
      race->loadRacePreferences = true;
      race->enabled(false);
    }
    EXPECT_EQ(race->totalRacers, c.wantRacers) << c.opponents;
    EXPECT_EQ(race->totalLaps, c.wantLaps) << c.laps;
    Destroy(g);
    Frames(1);
  }
}

TEST_F(RaceTest, RacerCountsAndLapsAreClamped) {
  struct Case {
    RaceType type;
    int racers, laps, spawns;
    int wantRacers, wantLaps;
  };
  // Lap knock-out ignores the laps asked for and takes one fewer than its racers: 4 racers give 3
  // laps, and 1 racer is raised to 2, giving 1 lap. Elimination also needs 2 racers but keeps its
  // laps. Six racers on 4 spawn points become 4, and time trial and drift are ridden alone
  // whatever was asked.
  const Case cases[] = {
      {RaceType::Circuit, 1, 3, 10, 1, 3},       {RaceType::LapKnockout, 1, 7, 10, 2, 1},
      {RaceType::LapKnockout, 4, 9, 10, 4, 3},   {RaceType::Elimination, 1, 2, 10, 2, 2},
      {RaceType::Circuit, 4, 0, 10, 4, 1},       {RaceType::Circuit, 4, 5000, 10, 4, 1000},
      {RaceType::Circuit, 6, 2, 4, 4, 2},        {RaceType::TimeTrial, 8, 3, 10, 1, 3},
      {RaceType::Drift, 8, 3, 10, 1, 3},
  };
  for (const Case& c : cases) {
    RaceManager* race = Race(Oval(c.spawns), [&](RaceManager& r) {
      r._raceType = c.type;
      r.totalRacers = c.racers;
      r.totalLaps = c.laps;
    });
    EXPECT_EQ(race->totalRacers, c.wantRacers) << RaceTypeName(c.type) << " " << c.racers;
    EXPECT_EQ(race->totalLaps, c.wantLaps) << RaceTypeName(c.type) << " " << c.laps;
    // The riders really spawned must agree with the clamped count, not just the field.
    EXPECT_EQ(static_cast<int>(Racers().size()), c.wantRacers);
    // Riders left over from this case would be counted by Racers() in the next one, so everything
    // goes and a frame runs before the next oval is built.
    for (auto& o : engine->Objects()) Destroy(o.get());
    Frames(1);
  }
}

// Each seed gives another draw of the player's start place, and the set gathers the places seen
// over twelve races. Four distinct names per race mean that no two riders share one.
TEST_F(RaceTest, RandomizedPlayerNeverStartsLastAndAiRidersGetNames) {
  std::set<int> slots;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Random::InitState(seed);
    RaceManager* race = Race(Oval(), [](RaceManager& r) { r.totalRacers = 4; });
    slots.insert(race->playerStartRank);
    std::set<std::string> names;
    for (Statistics* s : Racers()) names.insert(s->racerDetails.racerName);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_TRUE(names.count("You"));
    for (auto& o : engine->Objects()) Destroy(o.get());
    Frames(1);
  }
  // Equality checks both sides: place 4, the last of four, does not come up, and each of the other
  // three does for some seed.
  EXPECT_EQ(slots, (std::set<int>{1, 2, 3}));
  auto names = Resources::LoadText("RacerNames");
  ASSERT_TRUE(names);
  // Counts the lines of the name list as newlines plus one, so 39 newlines are enough for 40
  // names.
  EXPECT_GE(std::count(names->begin(), names->end(), '\n') + 1, 40);
}

TEST_F(RaceTest, CountdownShowsThreeTwoOneThenGo) {
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so it has to be removed before this test
  // returns.
  int sink = Log::AddSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  RaceManager* race = Race(Oval(), [](RaceManager& r) { r.totalRacers = 2; });
  // The state reads Racing from the countdown on; raceStarted and the bikes' controllable flag are
  // what tell the countdown from the race itself.
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::Racing);
  EXPECT_FALSE(race->raceStarted);
  for (auto* s : Racers()) EXPECT_FALSE(s->GetComponent<Motorbike_Controller>()->controllable);
  Step(4.2f);
  Log::RemoveSink(sink);
  std::vector<std::string> ticks;
  // A search with rfind from position 0 can match only at the start of the line, so this is a
  // prefix test.
  for (auto& l : lines)
    if (l.rfind("Countdown", 0) == 0 || l == "GO!") ticks.push_back(l);
  EXPECT_EQ(ticks, (std::vector<std::string>{"Countdown 3", "Countdown 2", "Countdown 1", "GO!"}));
  EXPECT_TRUE(race->raceStarted);
  for (auto* s : Racers()) EXPECT_TRUE(s->GetComponent<Motorbike_Controller>()->controllable);
}

TEST_F(RaceTest, CheckpointTimeOutKnocksThePlayerOutAndPauseResumesToTheKnockOut) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) {
    r._raceType = RaceType::Checkpoints;
    r.totalRacers = 2;
    r.initialCheckpointTime = 1;
  });
  race->PauseRace();  // ignored before the start? No: the countdown state is Racing; pausing works from here on
  // The second call undoes the first, so time runs again for the steps below.
  race->PauseRace();
  // Six seconds cover the countdown, which is over within 4.2, and the single second of checkpoint
  // time after it.
  Step(6);
  Statistics* player = Player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->knockedOut);
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::KnockedOut);
  // A knocked-out player's bike rides on under the opponent control, on a layer of its own so that
  // it does not disturb those still racing.
  EXPECT_FALSE(player->GetComponent<PlayerControl>()->enabled());
  EXPECT_TRUE(player->GetComponent<OpponentControl>()->enabled());
  EXPECT_EQ(player->transform().GetChild(0)->gameObject().layer(), LayerMask::NameToLayer("IgnoreCollision"));
  EXPECT_EQ(RankManager::instance->currentRacers, 0);
  race->PauseRace();
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  race->PauseRace();
  // Resuming returns to the state the pause began in; a fixed return to Racing would bring a
  // knocked-out player back into the race.
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::KnockedOut);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RaceTest, EliminationEndsWithTheLastRiderStanding) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) {
    r._raceType = RaceType::Elimination;
    r.totalRacers = 2;
    r.totalLaps = 10;
    r.eliminationTime = 8;
  });
  // The first elimination falls due 8 seconds after the countdown, so about 12 seconds in. Ten
  // laps keep the race from ending by distance before that.
  Step(14);
  Statistics* player = Player();
  int out = 0;
  for (Statistics* s : Racers()) out += s->knockedOut;
  EXPECT_EQ(out, 1);
  // Which of the two riders is last at that moment is not fixed here, so both endings are
  // accepted: the player out, or the player home as the winner.
  if (player->knockedOut) {
    EXPECT_EQ(race->_raceState, RaceManager::RaceState::KnockedOut);
  } else {
    EXPECT_TRUE(player->finishedRace);
    EXPECT_TRUE(race->raceCompleted);
    EXPECT_EQ(player->rank, 1);
  }
}

TEST_F(RaceTest, RewardsArePaidOncePerUnlock) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) {
    r.totalRacers = 1;
    r.raceRewards = {{1500, "BikeKey", "TrackKey"}, {0, "", ""}};
  });
  // An unlock that already holds a value must keep it: 7 stays 7, while the unset BikeKey becomes
  // 1.
  Prefs::SetInt("TrackKey", 7);
  // The argument is the finishing place counted from 1, so place 1 reads the first entry of the
  // list.
  race->EndRace(1);
  EXPECT_EQ(Prefs::GetInt("Currency"), 1500);
  EXPECT_EQ(Prefs::GetInt("BikeKey"), 1);
  EXPECT_EQ(Prefs::GetInt("TrackKey"), 7);
  race->EndRace(2);  // nothing to pay
  race->EndRace(5);  // beyond the list
  EXPECT_EQ(Prefs::GetInt("Currency"), 1500);
  Step(3.5f);
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::Complete);
  // The results hold too, and resuming goes back to them.
  race->PauseRace();
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::Paused);
  EXPECT_EQ(Time::timeScale(), 0);
  race->PauseRace();
  EXPECT_EQ(race->_raceState, RaceManager::RaceState::Complete);
}

// Race results killed at random moments: the currency and both unlocks are
// all there or none of them.
TEST(RaceRewardKill, AKilledRewardIsPaidWholeOrNotAtAll) {
  auto dir = KillFolder("reward-kill");
  auto file = dir / "prefs.sqlite";
  // Declared out here because the first lambda builds them and the second goes on using them.
  std::unique_ptr<Engine> engine;
  RaceManager* race = nullptr;
  KillAtRandomMoments(
      12, 20270105,
      [&] {
        Prefs::Open(file);
        engine = std::make_unique<Engine>();
        BuildScope scope;
        race = GameObject::Create("Race")->AddComponent<RaceManager>();
        race->enabled(false);
        race->raceRewards = {{250, "RewardBike", "RewardTrack"}};
      },
      [&] {
        // Clearing the keys is a transaction of its own. A kill between separate deletes would
        // leave one or two keys behind and look like a half-paid reward.
        Prefs::RunInTransaction([] {
          Prefs::DeleteKey("Currency");
          Prefs::DeleteKey("RewardBike");
          Prefs::DeleteKey("RewardTrack");
        });
        race->CalculateRaceRewards(1);
      },
      [&](int round) {
        Prefs::Open(file);
        int paid = Prefs::HasKey("Currency") + Prefs::HasKey("RewardBike") + Prefs::HasKey("RewardTrack");
        int currency = Prefs::GetInt("Currency");
        Prefs::Close();
        // The currency is deleted before each payment, so a whole reward is exactly 250; a payment
        // added on top of an earlier one would show as 500.
        EXPECT_TRUE(paid == 0 || (paid == 3 && currency == 250)) << "round " << round << ": " << paid << " of 3 kept";
      });
  std::filesystem::remove_all(dir);
  // Leaves later tests a store in memory, as the folder with this one's file is gone.
  Prefs::OpenInMemory();
}

TEST_F(RaceTest, DriftRankIsTheMedal) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) { r._raceType = RaceType::Drift; });
  Statistics* player = Player();
  auto* drift = player->GetComponent<DriftPointController>();
  ASSERT_NE(drift, nullptr);
  struct Case {
    float points;
    int rank;
  };
  // The rows 1000 and 999 pin the lower bound of third place; one point less gives rank 4. Both
  // 7500 and 5000 fall in second place, so the rank follows bands of points, not a place among
  // riders.
  for (Case c : {Case{12000, 1}, Case{7500, 2}, Case{5000, 2}, Case{1000, 3}, Case{999, 4}}) {
    drift->totalDriftPoints = c.points;
    RankManager::instance->SetRanks();
    EXPECT_EQ(player->rank, c.rank) << c.points;
  }
  EXPECT_EQ(race->totalRacers, 1);
}

TEST_F(RaceTest, StandingsFollowCompletionAndKeepTiesInOrder) {
  Race(Oval(), [](RaceManager& r) { r.totalRacers = 3; });
  auto racers = Racers();
  ASSERT_EQ(racers.size(), 3u);
  RankManager* ranks = RankManager::instance.get();
  ranks->RefreshStandings();
  // Equal completion: the better current rank stays ahead, frame after frame.
  for (int f = 0; f < 5; ++f) {
    // No frame runs between the rounds, so completion cannot change and each sort has to reproduce
    // the order it was given.
    ranks->OrderStandings();
    for (int j = 0; j < 3; ++j) {
      auto* s = ranks->racerRanks[size_t(j)].racer->GetComponent<Statistics>();
      EXPECT_EQ(s->rank, j + 1);
    }
  }
}

}  // namespace kick::test

namespace kick::test {

TEST_F(RaceTest, MenuHandOverCoversEveryRaceTypeAndNamesTheTrack) {
  auto* menu = GameObject::Create("Menu")->AddComponent<Vexa_MainMenuCustomScript>();
  ConfigureRaceHandOver(*menu);
  ASSERT_GE(menu->menu_Track_Info.size(), 7u);
  // One track index serves both lists, so they must be equally long, as the click with track 5
  // below relies on.
  EXPECT_EQ(menu->menu_Track_Info.size(), RaceTrackSceneNames().size());
  std::set<RaceType> types;
  for (auto& info : menu->menu_Track_Info) types.insert(info.raceType);
  EXPECT_EQ(types.size(), 7u);
  ASSERT_GE(menu->Bikes_name.size(), 4u);
  // A bike's name is also the last part of its resource path, so a misspelt name would fail to
  // load here.
  for (auto& bike : menu->Bikes_name) EXPECT_TRUE(Resources::Load("PlayerVehicles/" + bike)) << bike;
  // Bike index 2 and track index 5: the race type, difficulty, opponents and laps expected below
  // come with the track's entry.
  menu->BikeRaceStartBtnClick(2, 5);
  EXPECT_EQ(Prefs::GetString("PlayerVehicle"), menu->Bikes_name[2]);
  EXPECT_EQ(Prefs::GetString("RaceType"), "Elimination");
  EXPECT_EQ(Prefs::GetString("AiDifficulty"), "Hard");
  EXPECT_EQ(Prefs::GetInt("Opponents"), 5);
  EXPECT_EQ(Prefs::GetInt("Laps"), 5);
  EXPECT_EQ(Prefs::GetInt("RaceTrack"), 5);
  EXPECT_TRUE(SceneManager::Exists(RaceTrackSceneNames()[5]));
}

}  // namespace kick::test

#include "racing/WaypointArrow.h"

namespace kick::test {

TEST_F(RaceTest, WaypointArrowShowsTheWayOnlyWhileRacing) {
  auto* arrow = GameObject::Create("WaypointArrow");
  arrow->transform().position({0, 5, 0});
  // The arrow starts pitched, rolled and turned round, so the angle checks below pass only if the
  // race has levelled and turned it.
  arrow->transform().rotation(Quaternion::Euler(20, 180, 30));
  Race(Oval(), [](RaceManager& r) { r.totalRacers = 1; });
  Frames(2);
  EXPECT_FALSE(arrow->activeSelf());  // before "GO!"
  Step(6);
  ASSERT_TRUE(arrow->activeSelf());
  Statistics* player = Player();
  Vector3 e = arrow->transform().eulerAngles();
  EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 0.01f);
  EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 0.01f);
  Vector3 to = player->path[size_t(player->currentNodeNumber)]->position() - arrow->transform().position();
  // Height is dropped because the arrow hangs above the track and turns only about the vertical.
  to.y = 0;
  EXPECT_LT(Vector3::Angle(arrow->transform().forward(), to), 30);
}

}  // namespace kick::test

#include "racing/ProgressTracker.h"

namespace kick::test {

// A probe racer gliding along the oval, turned as the case says relative
// to its look-ahead target, rolled or upright.
TEST_F(RaceTest, WrongWayAndUpsideDownRespawn) {
  Race(Oval(), [](RaceManager& r) { r.totalRacers = 1; });
  Step(4.5f);  // past "GO!"
  auto* probe = GameObject::Create("Probe");
  Statistics* stats = nullptr;
  Rigidbody* body = nullptr;
  {
    BuildScope scope;
    probe->transform().position({0, 3, 0});
    body = probe->AddComponent<Rigidbody>();
    body->useGravity(false);
    body->isKinematic(false);
    stats = probe->AddComponent<Statistics>();
    probe->AddComponent<ProgressTracker>();
  }
  Frames(2);
  // One probe goes through all rows, so the second also shows that the wrong-way flag set by the
  // first is cleared again. Facing backwards raises the flag without a respawn, and lying upside
  // down respawns without raising it.
  struct Case {
    float yawOffset, roll;
    bool wrongway;
    int respawns;
  };
  for (Case c : {Case{180, 0, true, 0}, Case{90, 0, false, 0}, Case{0, 180, false, 1}}) {
    int before = stats->respawnCount;
    for (int f = 0; f < 60 * 6; ++f) {
      // Read afresh each frame, since the target moves along as the probe does.
      float yaw = stats->target->eulerAngles().y + c.yawOffset;
      probe->transform().rotation(Quaternion::Euler(0, yaw, c.roll));
      // The facing adds next to nothing to a steady 6 along x, so the rows differ in how the probe
      // is turned and not in how it travels.
      body->velocity(probe->transform().forward() * 0.001f + Vector3{6, 0, 0});
      body->angularVelocity({});
      Frames(1);
      // Stops at the first respawn, so the upside-down row counts exactly one instead of however
      // many fit into 360 frames.
      if (stats->respawnCount > before) break;
    }
    EXPECT_EQ(stats->goingWrongway, c.wrongway) << c.yawOffset << " " << c.roll;
    EXPECT_EQ(stats->respawnCount - before, c.respawns) << c.yawOffset << " " << c.roll;
  }
}

// The rules are looked up by the type's value: an entry out of place would
// hand one type another's rules (and its stored name) without a word.
TEST(RaceRulesTable, EveryTypeReadsItsOwnEntry) {
  std::set<std::string> names, titles;
  for (int i = 0; i < 7; ++i) {
    auto type = static_cast<RaceType>(i);
    const RaceRules& rules = RaceRules::Of(type);
    EXPECT_EQ(rules.type, type) << i;
    EXPECT_STREQ(RaceTypeName(type), rules.name) << i;
    names.insert(rules.name);
    titles.insert(rules.title);
  }
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(titles.size(), 7u);
  EXPECT_EQ(RaceRules::All().size(), 7u);
  // A value outside the table falls back to the Circuit entry instead of reading past the end.
  EXPECT_EQ(RaceRules::Of(static_cast<RaceType>(99)).type, RaceType::Circuit);
}

}  // namespace kick::test
