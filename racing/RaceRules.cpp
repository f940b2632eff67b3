/*
 * Builds one table of race rules on first use and answers lookups from it. Each entry starts from
 * the struct's defaults and sets what differs, so a changed default reaches the entries that don't
 * set that field. Lookup goes by position and never compares the stored type, so entries must be
 * pushed in the enumeration's numeric order.
 */
#include "racing/RaceRules.h"

namespace {

using R = RaceRules;

std::vector<RaceRules> MakeTable() {
  std::vector<RaceRules> table;

  // Also the fallback for unknown types, so it has to stay first.
  R circuit;
  circuit.type = RaceType::Circuit, circuit.name = "Circuit", circuit.title = "Circuit";
  table.push_back(circuit);

  R knockout;
  knockout.type = RaceType::LapKnockout, knockout.name = "LapKnockout", knockout.title = "Lap Knockout";
  knockout.fewestRacers = 2;
  knockout.lapPerKnockOut = true;
  knockout.knockOut = R::KnockOut::LastAtEachLap;
  knockout.knockOutTitle = "KNOCKED OUT";
  knockout.knockOutReason = "You were knocked out of the race.";
  knockout.knockOutSuffix = " knocked out.";
  table.push_back(knockout);

  R trial;
  trial.type = RaceType::TimeTrial, trial.name = "TimeTrial", trial.title = "Time Trial";
  trial.ridesAlone = true;
  trial.showsStartingGrid = false;
  trial.recordsReplay = false;
  trial.rollingStart = true;
  trial.endlessLaps = true;
  trial.lapText = R::LapText::LapOnly;
  table.push_back(trial);

  R speedTrap;
  speedTrap.type = RaceType::SpeedTrap, speedTrap.name = "SpeedTrap", speedTrap.title = "Speed Trap";
  speedTrap.clock = R::Clock::AsSet;
  speedTrap.counts = R::Counted::SpeedTraps;
  speedTrap.standing = R::Standing::BySpeedRecord;
  speedTrap.speedInStandings = true;
  table.push_back(speedTrap);

  R checkpoints;
  checkpoints.type = RaceType::Checkpoints, checkpoints.name = "Checkpoints", checkpoints.title = "Checkpoints";
  checkpoints.clock = R::Clock::Down;
  checkpoints.lapClockStart = R::LapClockStart::InitialCheckpointTime;
  checkpoints.counts = R::Counted::TimeCheckpoints;
  // The knock-out texts keep their defaults here, so running out of time reads "TIMED OUT".
  checkpoints.timeUp = R::TimeUp::KnocksOut;
  checkpoints.lapText = R::LapText::CheckpointsOfAll;
  checkpoints.timeLabel = "Time : ";
  checkpoints.showsTotalAndLastLap = false;
  table.push_back(checkpoints);

  R elimination;
  elimination.type = RaceType::Elimination, elimination.name = "Elimination", elimination.title = "Elimination";
  elimination.fewestRacers = 2;
  elimination.clock = R::Clock::Down;
  elimination.lapClockStart = R::LapClockStart::EliminationTime;
  // timeUp stays Nothing: the period knocks riders out, not a lap timer at zero.
  elimination.knockOut = R::KnockOut::LastEachPeriod;
  elimination.knockOutTitle = "ELIMINATED";
  elimination.knockOutReason = "You were eliminated from the race.";
  elimination.knockOutSuffix = " eliminated.";
  elimination.timeLabel = "Time : ";
  elimination.showsEliminationTime = true;
  table.push_back(elimination);

  R drift;
  drift.type = RaceType::Drift, drift.name = "Drift", drift.title = "Drift";
  drift.ridesAlone = true;
  drift.showsStartingGrid = false;
  // Direction and start value both depend on the time limit: with it off, the clock counts up from
  // zero.
  drift.clock = R::Clock::DownWhenTimeLimited;
  drift.lapClockStart = R::LapClockStart::DriftTimeLimit;
  drift.scoresDrift = true;
  drift.standing = R::Standing::ByDriftMedal;
  drift.timeUp = R::TimeUp::Finishes;
  drift.showsRank = false;
  drift.timeLabel = "Time ";
  table.push_back(drift);

  return table;
}

}  // namespace

const std::vector<RaceRules>& RaceRules::All() {
  // Built once, at the first call; it never changes afterwards, so references to entries stay
  // valid.
  static const std::vector<RaceRules> table = MakeTable();
  return table;
}

const RaceRules& RaceRules::Of(RaceType type) {
  const auto& table = All();
  // A negative value becomes a huge index, so the single upper check catches it too: -1 and 7 give
  // Circuit, 6 gives Drift.
  auto index = static_cast<size_t>(type);
  return index < table.size() ? table[index] : table[0];
}
