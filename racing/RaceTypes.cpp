/*
 * Turns race types and difficulties into text, taking the race type texts from the rules table.
 */
#include "racing/RaceTypes.h"

#include "racing/RaceRules.h"

const char* RaceTypeName(RaceType type) { return RaceRules::Of(type).name; }

const char* RaceTypeTitle(RaceType type) { return RaceRules::Of(type).title; }

const char* AiDifficultyName(AiDifficulty difficulty) {
  switch (difficulty) {
    case AiDifficulty::Custom: return "Custom";
    case AiDifficulty::Easy: return "Easy";
    case AiDifficulty::Meduim: return "Medium";
    case AiDifficulty::Hard: return "Hard";
  }
  // Reached only by a value outside the enumeration.
  return "Medium";
}
