// The race's shared enumerations and the menu's per-track record. Kept apart
// from RaceManager so the menu can hand a race over without the race code.
#pragma once

enum class RaceType { Circuit = 0, LapKnockout = 1, TimeTrial = 2, SpeedTrap = 3, Checkpoints = 4, Elimination = 5, Drift = 6 };

// The opponents' skill; the member keeps its historical spelling, the stored
// text is "Medium".
enum class AiDifficulty { Custom = 0, Easy = 1, Meduim = 2, Hard = 3 };

// The stored name of a race type ("Circuit", "LapKnockout"...).
const char* RaceTypeName(RaceType type);
// What the player reads for it ("Circuit", "Lap Knockout", "Time Trial"...).
const char* RaceTypeTitle(RaceType type);
// "Custom", "Easy", "Medium" or "Hard".
const char* AiDifficultyName(AiDifficulty difficulty);

// One entry per environment/track index of the menu.
struct Menu_Track_Info {
  RaceType raceType = RaceType::Circuit;
  AiDifficulty aiDifficulty = AiDifficulty::Meduim;
  int laps = 3;
  int aiCount = 4;
};
