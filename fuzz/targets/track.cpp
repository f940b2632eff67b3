// A race track (content/tracks/*.json): refused with the file and the field
// named, or read with at least four route nodes and a grid slot, every number
// finite; a track that is read builds its scene, which then runs a frame.
#include <cmath>

#include "content/Content.h"
#include "content/RaceTrackBuilder.h"
#include "content/RaceTrackFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"

using namespace kick;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const TrackMarker& m) {
  return std::isfinite(m.distance) && std::isfinite(m.offset) && std::isfinite(m.time) && std::isfinite(m.length) &&
         std::isfinite(m.targetSpeed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TrackData track;
  std::string error;
  if (!ParseTrackFile(std::string(fuzz::Bytes(data, size)), "track.json", track, error)) {
    FUZZ_EXPECT(error.rfind("track.json: ", 0) == 0 && error.size() > 12);
    return 0;
  }
  FUZZ_EXPECT(track.nodes.size() >= 4 && !track.spawnPoints.empty());
  FUZZ_EXPECT(std::isfinite(track.roadWidth) && std::isfinite(track.wallHeight) && std::isfinite(track.finishDistance));
  for (const TrackNode& n : track.nodes) FUZZ_EXPECT(Finite(n.position) && std::isfinite(n.width) && std::isfinite(n.bank));
  for (const auto* list : {&track.spawnPoints, &track.checkpoints, &track.brakeZones, &track.nitroTriggers})
    for (const TrackMarker& m : *list) FUZZ_EXPECT(Finite(m));
  for (const TrackScenery& s : track.scenery) FUZZ_EXPECT(Finite(s.position) && Finite(s.size));

  static bool registered = (RegisterContent(), true);
  (void)registered;
  Engine& engine = fuzz::FreshEngine();
  {
    BuildScope scope;
    BuildRaceTrack(track);
  }
  engine.StepFrames(1);
  return 0;
}
