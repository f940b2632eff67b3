// RaceRules: each race type's rules as one table entry: what it counts, how
// it ends, what it knocks out and what the HUD shows. The race code asks the
// entry of the race's type (RaceRules::Of) instead of naming types, so a new
// type is one more entry and its rules read in one place.
#pragma once

#include <vector>

#include "racing/Checkpoint.h"
#include "racing/RaceTypes.h"

struct RaceRules {
  RaceType type = RaceType::Circuit;
  const char* name = "";   // stored ("LapKnockout")
  const char* title = "";  // read by the player ("Lap Knockout")

  // --- the field ----------------------------------------------------------
  int fewestRacers = 0;       // > 0: a floor (a knock-out needs someone to knock out)
  bool ridesAlone = false;    // one racer, no opponents
  bool lapPerKnockOut = false;  // laps = racers - 1: one rider goes each lap
  bool showsStartingGrid = true;  // false: never shows the grid
  bool recordsReplay = true;
  // A rolling start: the bike rides from the start point and the first
  // crossing of the line starts the clock (no countdown), with the ghost of
  // the best lap; music that would start before the countdown waits for it.
  bool rollingStart = false;

  // --- what it counts -----------------------------------------------------
  enum class Clock {
    AsSet,              // the timer keeps the direction it was given
    Up,                 // the lap timer counts the lap
    Down,               // the lap timer holds the time left
    DownWhenTimeLimited // down with the race's time limit on, else up
  };
  Clock clock = Clock::Up;
  // What the lap timer starts at.
  // (DriftTimeLimit: the drift time limit with the time limit on, else zero.)
  enum class LapClockStart { Zero, EliminationTime, InitialCheckpointTime, DriftTimeLimit };
  LapClockStart lapClockStart = LapClockStart::Zero;
  // The checkpoints a racer counts (none: the track's checkpoints are ignored).
  enum class Counted { Nothing, SpeedTraps, TimeCheckpoints };
  Counted counts = Counted::Nothing;
  bool endlessLaps = false;  // laps are timed, never finish the race
  bool scoresDrift = false;  // drift points, the drift panel and its results
  // How the standings are ordered and the ranks handed out.
  enum class Standing { ByProgress, BySpeedRecord, ByDriftMedal };
  Standing standing = Standing::ByProgress;

  // --- how it ends -----------------------------------------------------------
  // What a count-down lap timer reaching zero does to the racer.
  enum class TimeUp { Nothing, KnocksOut, Finishes };
  TimeUp timeUp = TimeUp::Nothing;

  // --- what it knocks out ----------------------------------------------------
  enum class KnockOut {
    None,
    LastAtEachLap,  // when the racer before last completes a lap
    LastEachPeriod  // every elimination period, until one is left
  };
  KnockOut knockOut = KnockOut::None;
  // What a knock-out says: the fail panel's title and reason, and the line
  // after the racer's name.
  const char* knockOutTitle = "TIMED OUT";
  const char* knockOutReason = "You ran out of time.";
  const char* knockOutSuffix = " timed out.";

  // --- what the HUD shows ----------------------------------------------------
  enum class LapText { LapOfLaps, LapOnly, CheckpointsOfAll };
  LapText lapText = LapText::LapOfLaps;
  bool showsRank = true;
  // The lap time's label; the elimination period's time left instead of the
  // lap timer when `showsEliminationTime`.
  const char* timeLabel = "Current ";
  bool showsEliminationTime = false;
  bool showsTotalAndLastLap = true;
  bool speedInStandings = false;  // each standings row shows the speed record

  // The entry of `type` (Circuit's for a value outside the enumeration).
  static const RaceRules& Of(RaceType type);
  // Every race type, in the enumeration's order.
  static const std::vector<RaceRules>& All();
};
