#include <gtest/gtest.h>

#include <string>

#include "content/menu/MenuBuild.h"
#include "racing/RaceTypes.h"

namespace {

// The track tiles read as a player would say them, not as the scenes and the
// store name them ("Track_HairpinValley", "LapKnockout").
TEST(PlayerNames, TrackTilesShowTheTrackAndTheRaceAsPlayersReadThem) {
  const auto tiles = menucontent::RaceTrackButtons();
  ASSERT_GE(tiles.size(), 2u);
  EXPECT_EQ(tiles[0], "Coastline\nCircuit");
  EXPECT_EQ(tiles[1], "Hairpin Valley\nLap Knockout");
  for (const auto& t : tiles) {
    EXPECT_EQ(t.find("Track_"), std::string::npos) << t;
    for (const char* raw : {"LapKnockout", "TimeTrial", "SpeedTrap", "HairpinValley", "RidgeJumps", "GrandTour"})
      EXPECT_EQ(t.find(raw), std::string::npos) << t;
  }
  // The stored names stay as they are.
  EXPECT_STREQ(RaceTypeName(RaceType::LapKnockout), "LapKnockout");
  EXPECT_STREQ(RaceTypeTitle(RaceType::TimeTrial), "Time Trial");
}

}  // namespace
