// Results that must add up: lap times, the order of the finishers, one
// knock-out per lap.
#include <algorithm>
#include <string>

#include "RaceFixture.h"
#include "platform/Scene.h"
#include "platform/physics/Collision.h"
#include "content/RaceHud.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "racing/DriftPointController.h"
#include "racing/RaceUI.h"

namespace kick::test {

// A count-down race's lap timer holds the time left; the lap's time, its best
// and the stored best are the time the lap took, never a negative or the
// clock's remainder.
TEST_F(RaceTest, CountDownRaceStoresRealLapTimes) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) {
    r._raceType = RaceType::Checkpoints;
    r.totalRacers = 1;
    r.totalLaps = 3;
    r.initialCheckpointTime = 300;
  });
  Statistics* p = Player();
  ASSERT_NE(p, nullptr);
  float startedAt = -1, lapAt = -1;
  for (int i = 0; i < 60 * 120 && p->lap < 2; ++i) {
    Frames(1);
    if (race->raceStarted && startedAt < 0) startedAt = p->totalTimeCounter;
  }
  ASSERT_EQ(p->lap, 2);
  lapAt = p->totalTimeCounter;
  EXPECT_NEAR(p->prevLapCounter, lapAt, 0.1f);
  EXPECT_NEAR(p->bestLapCounter, lapAt, 0.1f);
  EXPECT_EQ(p->bestLapTime.find('-'), std::string::npos) << p->bestLapTime;
  EXPECT_EQ(p->bestLapTime, RaceManager::FormatTime(p->bestLapCounter));
  std::string scene = SceneManager::GetActiveScene().name;
  EXPECT_NEAR(Prefs::GetFloat("BestTimeFloat" + scene), lapAt, 0.1f);
  EXPECT_EQ(Prefs::GetString("BestTime" + scene), RaceManager::FormatTime(p->prevLapCounter));
}

// The standings list finished riders by their finishing time, with rank
// numbers in the same order, also for those who come in after the player:
// here they come home in the reverse of their places a moment before.
TEST_F(RaceTest, FinishersAreListedByTheirFinishingTime) {
  Race(Oval(), [](RaceManager& r) {
    r.totalRacers = 4;
    r.totalLaps = 1;
  });
  Step(8);
  RankManager* ranks = RankManager::instance.get();
  ranks->OrderStandings();
  ranks->SetRanks();
  std::vector<Statistics*> order;
  for (int j = 0; j < 4; ++j) order.push_back(ranks->racerRanks[size_t(j)].racer->GetComponent<Statistics>());
  std::reverse(order.begin(), order.end());
  for (Statistics* s : order) {
    s->FinishRace();
    Step(0.5f);
  }
  for (int j = 0; j < 4; ++j) {
    Statistics* s = ranks->racerRanks[size_t(j)].racer->GetComponent<Statistics>();
    EXPECT_EQ(s, order[size_t(j)]) << j;
    EXPECT_EQ(s->rank, j + 1) << s->racerDetails.racerName;
  }
}

// The standings while racing and the results after light the player's row,
// and only it, wherever the player stands.
TEST_F(RaceTest, PlayersRowIsLitInTheStandingsAndTheResults) {
  Race(Oval(), [](RaceManager& r) {
    r.totalRacers = 4;
    r.totalLaps = 1;
  });
  RaceUI* ui = nullptr;
  {
    BuildScope scope;
    auto* hud = GameObject::Create("Hud");
    ui = hud->AddComponent<RaceUI>();
    BuildRaceHud(ui, &hud->transform());
  }
  Statistics* player = Player();
  ASSERT_NE(player, nullptr);
  // The names on the lit rows.
  auto lit = [ui](const std::vector<RacerInfoUI>& rows) {
    std::vector<std::string> names;
    for (const RacerInfoUI& row : rows)
      if (row.plate && row.plate->color == ui->racingUI.playerRowColor && row.plate->gameObject().activeInHierarchy())
        names.push_back(row.name ? row.name->text() : "");
    return names;
  };
  Step(8);
  ASSERT_EQ(RaceManager::instance->_raceState, RaceManager::RaceState::Racing);
  EXPECT_EQ(lit(ui->racingUI.inRaceStandings), std::vector<std::string>{player->racerDetails.racerName});

  // The others home first: the player comes in last.
  for (Statistics* s : Racers())
    if (s != player) s->FinishRace();
  Step(0.5f);
  player->FinishRace();
  Step(5);
  ASSERT_EQ(RaceManager::instance->_raceState, RaceManager::RaceState::Complete);
  EXPECT_EQ(lit(ui->raceResults), std::vector<std::string>{player->racerDetails.racerName});
  int shown = 0;
  for (const RacerInfoUI& row : ui->raceResults) shown += row.plate && row.plate->gameObject().activeInHierarchy();
  EXPECT_EQ(shown, 4);  // one plate a racer, none on the empty rows
}

// Lap knock-out: the rider before last at the line knocks out the last one,
// by the places at the line. Ranks handed out a moment ago may be stale
// (here the second and third riders both still read as "third"): still only
// one rider goes that lap.
TEST_F(RaceTest, LapKnockoutGoesByThePlacesAtTheLine) {
  Race(Oval(), [](RaceManager& r) {
    r._raceType = RaceType::LapKnockout;
    r.totalRacers = 4;
  });
  Step(8);
  RankManager* ranks = RankManager::instance.get();
  ranks->OrderStandings();
  std::vector<Statistics*> order;
  for (int j = 0; j < 4; ++j) order.push_back(ranks->racerRanks[size_t(j)].racer->GetComponent<Statistics>());
  order[1]->rank = 3;
  order[2]->rank = 3;
  order[1]->NewLap();
  int out = 0;
  for (Statistics* s : order) out += s->knockedOut;
  EXPECT_EQ(out, 0);
  order[2]->NewLap();
  for (int j = 0; j < 4; ++j) EXPECT_EQ(order[size_t(j)]->knockedOut, j == 3) << j;
}

// A drift is scored once the sliding has stopped for driftSuccessTime, its
// points times its multiplier; a knock during a drift fails it.
TEST_F(RaceTest, DriftIsScoredAfterTheSlideAndFailedByAKnock) {
  RaceManager* race = Race(Oval(), [](RaceManager& r) { r._raceType = RaceType::Drift; }, false);
  Statistics* p = Player();
  p->GetComponent<PlayerControl>()->enabled(false);
  auto* drift = p->GetComponent<DriftPointController>();
  ASSERT_NE(drift, nullptr);
  Step(7);
  ASSERT_TRUE(race->raceStarted);
  drift->currentDriftPoints = 800.5f;
  drift->currentDriftTime = 1.6f;
  drift->driftMultiplier = 2;
  drift->countedLastDrift = false;
  Step(2.5f);
  EXPECT_EQ(drift->totalDriftPoints, 0);  // not yet: the slide may go on
  Step(0.6f);
  EXPECT_EQ(drift->totalDriftPoints, 1600);
  EXPECT_FLOAT_EQ(drift->bestDrift, 1601);
  EXPECT_FLOAT_EQ(drift->longestDrift, 1.6f);
  drift->currentDriftPoints = 300;
  drift->countedLastDrift = false;
  Collision knock;
  knock.relativeVelocity = {8, 0, 0};
  drift->OnCollisionEnter(knock);
  EXPECT_EQ(drift->currentDriftPoints, 0);
  Step(4);
  EXPECT_EQ(drift->totalDriftPoints, 1600);
}

}  // namespace kick::test
