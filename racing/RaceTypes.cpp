#include "racing/RaceTypes.h"

const char* RaceTypeName(RaceType type) {
  switch (type) {
    case RaceType::Circuit: return "Circuit";
    case RaceType::LapKnockout: return "LapKnockout";
    case RaceType::TimeTrial: return "TimeTrial";
    case RaceType::SpeedTrap: return "SpeedTrap";
    case RaceType::Checkpoints: return "Checkpoints";
    case RaceType::Elimination: return "Elimination";
    case RaceType::Drift: return "Drift";
  }
  return "Circuit";
}

const char* RaceTypeTitle(RaceType type) {
  switch (type) {
    case RaceType::LapKnockout: return "Lap Knockout";
    case RaceType::TimeTrial: return "Time Trial";
    case RaceType::SpeedTrap: return "Speed Trap";
    default: return RaceTypeName(type);
  }
}

const char* AiDifficultyName(AiDifficulty difficulty) {
  switch (difficulty) {
    case AiDifficulty::Custom: return "Custom";
    case AiDifficulty::Easy: return "Easy";
    case AiDifficulty::Meduim: return "Medium";
    case AiDifficulty::Hard: return "Hard";
  }
  return "Medium";
}
