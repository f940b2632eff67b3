// What the menu hands to a circuit race: one race set-up per track button of
// the racing panel, and the race name of each garage bike.
#include "content/menu/MenuBuild.h"
#include "racing/Vexa_MainMenuCustomScript.h"

namespace menucontent {

void ConfigureRaceHandOver(Vexa_MainMenuCustomScript& handOver) {
  handOver.menu_Track_Info = {
      {RaceType::Circuit, AiDifficulty::Easy, 3, 4},
      {RaceType::LapKnockout, AiDifficulty::Meduim, 4, 5},
      {RaceType::TimeTrial, AiDifficulty::Meduim, 2, 0},
      {RaceType::Elimination, AiDifficulty::Hard, 5, 6},
  };
  handOver.Bikes_name.clear();
  for (auto& bike : GarageBikes()) handOver.Bikes_name.push_back(bike.name);
}

}  // namespace menucontent
