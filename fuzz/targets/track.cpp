// A race track (content/tracks/*.json), read from a file as the race reads
// it: refused with the file and the field named, or read with every number
// and count within the bounds the reader keeps (4 to 2000 nodes within 10 km
// of the origin on a route of at most 40 km, widths up to 60, at most 64 grid
// slots, 256 markers of each kind and 4000 pieces of scenery); a track that
// is read builds its scene, which then runs a frame.
#include <cmath>

#include "content/Content.h"
#include "content/RaceTrackBuilder.h"
#include "content/RaceTrackFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Engine.h"

using namespace kick;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Near(Vector3 v, float limit) { return Finite(v) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit; }

bool Finite(const TrackMarker& m) {
  return std::isfinite(m.distance) && std::isfinite(m.offset) && std::isfinite(m.time) && std::isfinite(m.length) &&
         std::isfinite(m.targetSpeed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = fuzz::FreshFolder("tracks") / "track.json";
  fuzz::WriteFile(file, fuzz::Bytes(data, size));
  TrackData track;
  std::string error;
  if (!ReadTrackFile(file, "track.json", track, error)) {
    FUZZ_EXPECT(error.rfind("track.json: ", 0) == 0 && error.size() > 12);
    return 0;
  }
  FUZZ_EXPECT(track.nodes.size() >= 4 && track.nodes.size() <= 2000);
  FUZZ_EXPECT(!track.spawnPoints.empty() && track.spawnPoints.size() <= 64);
  FUZZ_EXPECT(track.checkpoints.size() <= 256 && track.brakeZones.size() <= 256 && track.nitroTriggers.size() <= 256);
  FUZZ_EXPECT(track.scenery.size() <= 4000);
  FUZZ_EXPECT(track.roadWidth >= 4 && track.roadWidth <= 60 && track.wallHeight >= 0 && track.wallHeight <= 20);
  FUZZ_EXPECT(std::isfinite(track.finishDistance));
  double route = 0;
  for (size_t i = 0; i < track.nodes.size(); ++i) {
    const TrackNode& n = track.nodes[i];
    FUZZ_EXPECT(Near(n.position, 10000) && n.width >= 0 && n.width <= 60 && std::fabs(n.bank) <= 30);
    route += (n.position - track.nodes[(i + 1) % track.nodes.size()].position).Magnitude();
  }
  FUZZ_EXPECT(route <= 40000);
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
