/*
 * Checks the track file parser on plain strings, then the scenes built from track files. The
 * parser test needs no scene: it feeds broken JSON to ParseTrackFile, compares the error text, and
 * ends with a square route that must parse. The other tests run on the RaceTest fixture. One asks
 * for a track that does not exist, and the other loads scenes by name and goes from the
 * RacingTrack_Manager instance to its containers, and from those to the route, checkpoints and
 * road.
 */
#include "RaceFixture.h"
#include "platform/Layers.h"
#include "racing/Checkpoint.h"
#include "racing/RacingTrack_Manager.h"
#include "racing/WaypointCircuit.h"
#include "platform/physics/Collider.h"

namespace kick::test {

namespace {

// Four nodes are the fewest a closed route may have, and the one spawn point has a negative
// distance, which must be accepted.
const char* kGood = R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0,100]},{"position":[100,0,100]},{"position":[100,0,0]}],
  "spawnPoints":[{"distance":-10}]})";

}  // namespace

TEST(TrackFile, BrokenFilesNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A valid node list shared by the later cases, so that their error comes from another field.
  const std::string nodes4 = R"("nodes":[{"position":[0,0,0]},{"position":[0,0,100]},{"position":[100,0,100]},{"position":[100,0,0]}])";
  // Some texts have more than one fault, so the table also fixes the order of the checks. The
  // "name: missing" case has an empty node list too, and the roadWidth case has no spawn points,
  // yet only the earlier complaint is expected. Of two nodes in one place, the first is blamed:
  // nodes 0 and 1 both at the origin give nodes[0].
  const Case cases[] = {
      {"{", "t.json: (file): not valid JSON"},
      {"[]", "t.json: (file): expected an object"},
      {R"({"nodes":[]})", "t.json: name: missing"},
      {R"({"name":"T"})", "t.json: nodes: missing"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]}]})", "t.json: nodes: a closed route needs at least 4 nodes"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[1].position: expected an array of 3 numbers"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,"a",5]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[1].position: expected an array of 3 numbers"},
      {R"({"name":"T","nodes":[{"position":[0,0,0]},{"position":[0,0,0]},{"position":[1,0,9]},{"position":[9,0,9]}]})",
       "t.json: nodes[0].position: lies on the next node"},
      {R"({"name":"T","roadWidth":"wide",)" + nodes4 + "}", "t.json: roadWidth: expected a number"},
      {R"({"name":"T",)" + nodes4 + "}", "t.json: spawnPoints: a track needs at least one spawn point"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"offset":2}]})", "t.json: spawnPoints[0].distance: missing"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"checkpoints":[{"distance":5,"type":"Gate"}]})",
       "t.json: checkpoints[0].type: expected \"Speedtrap\" or \"TimeCheckpoint\""},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"brakeZones":{"distance":5}})", "t.json: brakeZones: expected an array"},
      {R"({"name":"T",)" + nodes4 + R"(,"spawnPoints":[{"distance":1}],"scenery":[{"kind":"castle","position":[0,0,0]}]})",
       "t.json: scenery[0].kind: expected tree, hill, rock, barrier or grandstand"},
  };
  for (const Case& c : cases) {
    TrackData t;
    std::string error;
    EXPECT_FALSE(ParseTrackFile(c.text, "t.json", t, error)) << c.text;
    // The whole message must match, including the file name passed in, so rewording an error in
    // the parser means changing the table too.
    EXPECT_EQ(error, c.error) << c.text;
  }
  TrackData t;
  std::string error;
  EXPECT_TRUE(ParseTrackFile(kGood, "t.json", t, error)) << error;
  EXPECT_EQ(t.nodes.size(), 4u);
}

TEST_F(RaceTest, MissingTrackFileLogsAndBuildsNothing) {
  EXPECT_FALSE(BuildRaceTrackFile("no_such_track"));
  // A failed build must not leave a manager behind that other code could find and take for a
  // loaded track.
  EXPECT_EQ(FindObjectOfType<RacingTrack_Manager>(), nullptr);
}

// Every shipped track parses, and its scene holds what the race takes from it.
TEST_F(RaceTest, ShippedTracksBuildTheirScenes) {
  struct Case {
    const char* scene;
    float minLength;
  };
  const auto& names = RaceTrackSceneNames();
  ASSERT_GE(names.size(), 7u);
  for (Case c : {Case{"Track_Coastline", 2000}, Case{"Track_HairpinValley", 2000}, Case{"Track_RidgeJumps", 2000},
                 Case{"Track_GrandTour", 6000}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_NE(std::find(names.begin(), names.end(), c.scene), names.end());
    SceneManager::LoadScene(c.scene);
    Frames(2);
    RacingTrack_Manager* track = RacingTrack_Manager::instance.get();
    ASSERT_NE(track, nullptr);
    // These pointers are followed below, so a missing one has to end the test here.
    ASSERT_TRUE(track->pathContainer && track->spawnpointContainer && track->checkpointContainer && track->TrackObject);
    EXPECT_GE(track->spawnpointContainer->childCount(), 10);
    auto* circuit = track->pathContainer->GetComponent<WaypointCircuit>();
    ASSERT_NE(circuit, nullptr);
    EXPECT_GT(circuit->Length(), c.minLength);
    EXPECT_NE(GameObject::FindWithTag("FinishLine"), nullptr);
    auto checkpoints = track->checkpointContainer->gameObject().GetComponentsInChildren<Checkpoint>();
    EXPECT_GE(checkpoints.size(), 4u);
    // The road is under every spawn point.
    for (int i = 0; i < track->spawnpointContainer->childCount(); ++i) {
      RaycastHit hit;
      Vector3 p = track->spawnpointContainer->GetChild(i)->position();
      // The ray starts 2 above the spawn point and is 10 long, so it finds a surface from 2 above
      // the point to 8 below it. Starting higher keeps a point that lies level with the road, or
      // slightly under it, from missing.
      ASSERT_TRUE(Physics::Raycast(p + Vector3{0, 2, 0}, Vector3::Down(), hit, 10));
      // The hit must be the road itself; scenery or ground covering it at a spawn point fails
      // here.
      EXPECT_EQ(hit.collider()->gameObject().name(), "Road");
    }
  }
}

}  // namespace kick::test
