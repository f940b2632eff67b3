// A track's kept ghost (ghosts/TRACK.ksghost) as a time trial loads it:
// unusable and said why, or a lap of at least two poses whose time the race
// shows and compares; a slower lap never replaces it and a faster one does.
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
  FUZZ_EXPECT(std::isfinite(kept->lapTime) && kept->lapTime >= 0);
  std::string shown = RaceManager::FormatTime(kept->lapTime);
  FUZZ_EXPECT(!shown.empty() && shown.size() < 16);

  // A lap of the same poses: kept only when it beats the file's.
  ReplayRecording lap = *kept;
  lap.trackScene = track;
  lap.lapTime = 60;
  bool replaced = SaveBestGhost(lap);
  FUZZ_EXPECT(replaced == !(kept->lapTime > 0 && kept->lapTime <= 60));
  return 0;
}
