// A track's kept ghost (ghosts/TRACK.ksghost) as a time trial loads it:
// unusable and said why, or a lap the track allows (a time of 1 s to an
// hour, as long as its recorded steps, every pose finite) whose time the race
// shows; a lap no faster never replaces it.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReplayBytes.h"
#include "platform/Files.h"
#include "racing/RaceManager.h"
#include "racing/ReplayArchive.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto folder = fuzz::FreshFolder("data");
  Files::SetDataFolder(folder);
  const std::string track = "Track_1";
  auto file = GhostFile(track);
  std::filesystem::create_directories(file.parent_path());
  fuzz::WriteFile(file, fuzz::WithReplayChecksum(fuzz::Bytes(data, size)));

  std::string error;
  auto kept = LoadBestGhost(track, error);
  if (!kept) {
    FUZZ_EXPECT(!error.empty());
    return 0;
  }
  FUZZ_EXPECT(!kept->racers.empty() && kept->racers[0].vehicleState.size() >= 2);
  FUZZ_EXPECT(CheckGhostLap(*kept, 0).empty());
  FUZZ_EXPECT(std::isfinite(kept->lapTime) && kept->lapTime >= 1 && kept->lapTime <= 3600);
  std::string shown = RaceManager::FormatTime(kept->lapTime);
  FUZZ_EXPECT(shown.size() == 8);

  // The same lap again is no faster: the kept one stays.
  ReplayRecording lap = *kept;
  lap.trackScene = track;
  FUZZ_EXPECT(!SaveBestGhost(lap));
  return 0;
}
