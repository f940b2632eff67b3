// What the menu hands to a circuit race: the race set-up of each track button
// and the race bike each garage bike rides (the race has fewer bikes than the
// garage, so garage bikes share them in turn).
#include "content/RaceContent.h"
#include "content/menu/MenuBuild.h"
#include "racing/Vexa_MainMenuCustomScript.h"

namespace menucontent {

void ConfigureRaceHandOver(Vexa_MainMenuCustomScript& handOver) {
  ::ConfigureRaceHandOver(handOver);
  std::vector<std::string> raceBikes = handOver.Bikes_name;
  if (raceBikes.empty()) return;
  handOver.Bikes_name.clear();
  for (size_t i = 0; i < GarageBikes().size(); ++i) handOver.Bikes_name.push_back(raceBikes[i % raceBikes.size()]);
}

std::vector<std::string> RaceTrackButtons() {
  std::vector<std::string> out;
  auto info = RaceMenuTrackInfo();
  const auto& scenes = RaceTrackSceneNames();
  for (size_t i = 0; i < info.size(); ++i) {
    const std::string track = i < scenes.size() ? RaceTrackTitle(scenes[i]) : "Track";
    out.push_back(track + "\n" + RaceTypeTitle(info[i].raceType));
  }
  return out;
}

}  // namespace menucontent
