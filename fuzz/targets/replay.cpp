// A race replay (replays/*.ksreplay) as `--replay FILE` reads it: refused
// with a reason, or ready to play on one of the game's race tracks, every
// racer's recording whole and every pose fit to play; what was read writes
// back to a file that reads the same.
#include <algorithm>

#include "content/Content.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReplayBytes.h"
#include "platform/Scene.h"
#include "racing/ReplayArchive.h"
#include "racing/ReplayFile.h"
#include "racing/ReplayViewer.h"

using namespace kick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterContent(), true);
  (void)registered;
  auto file = fuzz::FreshFolder("replays") / "race.ksreplay";
  fuzz::WriteFile(file, fuzz::WithReplayChecksum(fuzz::Bytes(data, size)));
  ReplayViewer::Pending().reset();
  std::string error = ReplayViewer::Prepare(file);
  if (!error.empty()) {
    FUZZ_EXPECT(!ReplayViewer::Pending());
    return 0;
  }
  FUZZ_EXPECT(ReplayViewer::Pending());
  ReplayRecording rec = std::move(*ReplayViewer::Pending());
  ReplayViewer::Pending().reset();
  FUZZ_EXPECT(SceneManager::Exists(rec.trackScene));
  const auto& tracks = ReplayViewer::TrackScenes();
  FUZZ_EXPECT(std::find(tracks.begin(), tracks.end(), rec.trackScene) != tracks.end());
  FUZZ_EXPECT(CheckRecordedValues(rec).empty());
  FUZZ_EXPECT(!rec.racers.empty() && rec.racers[0].vehicleState.size() >= 2);
  for (const ReplayRacer& r : rec.racers)
    FUZZ_EXPECT(r.motorbikeChassisState.empty() || r.motorbikeChassisState.size() == r.vehicleState.size());

  std::string encoded = EncodeReplay(rec);
  auto again = DecodeReplay(encoded, error);
  FUZZ_EXPECT(again);
  FUZZ_EXPECT(EncodeReplay(*again) == encoded);
  return 0;
}
